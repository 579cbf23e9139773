#pragma once
// The straightforward routines, one frame, one probe and one product at a
// time in the written order, every value rounded on store. The programs run
// the frame engine and its pipeline instead; these are what the tests and
// benchmarks hold the fast paths to, byte for byte.

#include <cstddef>
#include <cstdint>

#include "analysis/buffers.h"
#include "analysis/passes.h"
#include "analysis/tremor.h"
#include "platform/raw_file.h"

namespace analysis {

// Pass 1 frame by frame on the caller's thread: read, window, estimate, level.
template <class A>
uint16_t RunPass1Reference(platform::RawFile& in, AnalysisBuffers& buffers, const PassHooks& hooks);

// Pass 2 one block at a time through RawFrame: read, mark, write.
template <class A>
bool RunPass2Reference(platform::RawFile& in, platform::RawFile& out, AnalysisBuffers& buffers,
                       uint16_t frame_count, uint16_t threshold_index, const PassHooks& hooks);

// The periodic raised cosine W(n) = 1 - cos(2 pi n / 16384) into the
// buffers' two window halves.
template <class A>
void FillWindow(AnalysisBuffers& buffers);
// W(n) for from <= n < to into weights[0] to weights[to - from - 1].
template <class A>
void WindowWeights(int32_t from, int32_t to, kit::Real6* weights);

// FrontHalf[i] = RawFrame[i] x WindowFront[i], BackHalf[i] = RawFrame[8192+i] x WindowBack[i].
template <class A>
void WindowFrame(AnalysisBuffers& buffers);

// Both return LastRead. A first read shorter than 32768 bytes is padded with
// zero bytes and still windowed, so no frame of an earlier file is analysed.
template <class A>
size_t ReadFirstFrame(platform::RawFile& in, AnalysisBuffers& buffers);
template <class A>
size_t ReadNextFrame(platform::RawFile& in, AnalysisBuffers& buffers);

template <class A>
kit::Real6 ProbeMagnitude(uint16_t probe, const kit::Real6* front_half, const kit::Real6* back_half);
// The nine magnitudes EstimateTremor takes the median of: probes 95, 101, ..., 143.
template <class A>
ProbeMagnitudes MeasureProbes(const kit::Real6* front_half, const kit::Real6* back_half);
template <class A>
uint16_t EstimateTremor(const kit::Real6* front_half, const kit::Real6* back_half);

}  // namespace analysis
