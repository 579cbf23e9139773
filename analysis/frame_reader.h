#pragma once
// The sliding frame of pass 1: 16384 samples advanced by 2048 per step,
// windowed into two halves of reals after every complete read.

#include <cstddef>
#include <cstdint>

#include "analysis/buffers.h"
#include "platform/raw_file.h"

namespace analysis {

// windowed[i] = samples[i] x window[i], each product rounded on store.
template <class A>
void WindowSamples(const int16_t* samples, const kit::Real6* window, kit::Real6* windowed,
                   size_t count);

// The reads alone, without windowing; both return LastRead. The first read
// pads a short frame with zero bytes; the next shifts RawFrame down by one
// block in seven moves and reads the last block.
size_t ReadFirstSamples(platform::RawFile& in, int16_t* raw_frame);
size_t ReadNextSamples(platform::RawFile& in, int16_t* raw_frame);

}  // namespace analysis
