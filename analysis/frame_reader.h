#pragma once
// The sliding frame of pass 1: 16384 samples advanced by 2048 per step,
// windowed into two halves of reals after every complete read.

#include <cstddef>
#include <cstdint>

#include "analysis/buffers.h"
#include "platform/raw_file.h"

namespace analysis {

// The periodic raised cosine W(n) = 1 - cos(2 pi n / 16384).
template <class A>
void FillWindow(AnalysisBuffers& buffers);

// windowed[i] = samples[i] x window[i], each product rounded on store.
template <class A>
void WindowSamples(const int16_t* samples, const kit::Real6* window, kit::Real6* windowed,
                   size_t count);

// FrontHalf[i] = RawFrame[i] x WindowFront[i], BackHalf[i] = RawFrame[8192+i] x WindowBack[i].
template <class A>
void WindowFrame(AnalysisBuffers& buffers);

// The reads alone, without windowing; both return LastRead. The first read
// pads a short frame with zero bytes; the next shifts RawFrame down by one
// block in seven moves and reads the last block.
size_t ReadFirstSamples(platform::RawFile& in, int16_t* raw_frame);
size_t ReadNextSamples(platform::RawFile& in, int16_t* raw_frame);

// Both return LastRead. A first read shorter than 32768 bytes is padded with
// zero bytes and still windowed, so no frame of an earlier file is analysed.
template <class A>
size_t ReadFirstFrame(platform::RawFile& in, AnalysisBuffers& buffers);
template <class A>
size_t ReadNextFrame(platform::RawFile& in, AnalysisBuffers& buffers);

}  // namespace analysis
