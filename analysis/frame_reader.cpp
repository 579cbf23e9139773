/*
 * Reads the 16-bit input into a sliding frame and multiplies it by a raised-cosine window for pass
 * 1. FillWindow must have filled the two weight tables in the buffers before WindowFrame uses
 * them. ReadFirstFrame has to come before ReadNextFrame, which keeps seven eighths of the samples
 * already there. The sample-only reads leave the window and the windowed halves alone.
 */
#include "analysis/frame_reader.h"

#include <cstring>

#include "analysis/reference.h"
#include "kit/arith.h"

namespace analysis {

// Samples are read straight into RawFrame as little-endian 16-bit words.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "samples are little-endian words");

template <class A>
void WindowWeights(int32_t from, int32_t to, kit::Real6* weights) {
  using W = typename A::Work;
  // The weight is 1 - cos(2 pi n / 16384): 0 at n = 0, 1 at 4096, 2 at 8192. n counts from the
  // start of the whole frame but the output from `from`, so a slice can be computed alone.
  for (int32_t n = from; n < to; ++n)
    weights[n - from] = A::Store(-A::Cos(W(n) * A::TwoPi() / W(double(kFrameSamples))) + W(1.0));
}

template <class A>
void FillWindow(AnalysisBuffers& buffers) {
  WindowWeights<A>(0, int32_t(kHalfSamples), buffers.window_front);
  WindowWeights<A>(int32_t(kHalfSamples), int32_t(kFrameSamples), buffers.window_back);
}

template <class A>
void WindowSamples(const int16_t* samples, const kit::Real6* window, kit::Real6* windowed,
                   size_t count) {
  using W = typename A::Work;
  for (size_t i = 0; i < count; ++i)
    windowed[i] = A::Store(W(int32_t(samples[i])) * A::Load(window[i]));
}

template <class A>
void WindowFrame(AnalysisBuffers& buffers) {
  const int16_t* back_samples = buffers.raw_frame + kHalfSamples;
  WindowSamples<A>(buffers.raw_frame, buffers.window_front, buffers.front_half, kHalfSamples);
  WindowSamples<A>(back_samples, buffers.window_back, buffers.back_half, kHalfSamples);
}

size_t ReadFirstSamples(platform::RawFile& in, int16_t* raw_frame) {
  char* frame = reinterpret_cast<char*>(raw_frame);
  const size_t last_read = in.Read(frame, kFrameBytes);
  std::memset(frame + last_read, 0, kFrameBytes - last_read);
  return last_read;
}

size_t ReadNextSamples(platform::RawFile& in, int16_t* raw_frame) {
  char* frame = reinterpret_cast<char*>(raw_frame);
  constexpr size_t kBlocks = kFrameBytes / kBlockBytes;
  // Blocks must move in ascending order, or a block would be overwritten before it had been copied
  // down.
  for (size_t block = 1; block < kBlocks; ++block)
    std::memcpy(frame + (block - 1) * kBlockBytes, frame + block * kBlockBytes, kBlockBytes);
  // After a short read the rest of the last block still holds older samples, so only a return of
  // kBlockBytes means a whole new frame.
  return in.Read(frame + (kBlocks - 1) * kBlockBytes, kBlockBytes);
}

template <class A>
size_t ReadFirstFrame(platform::RawFile& in, AnalysisBuffers& buffers) {
  const size_t last_read = ReadFirstSamples(in, buffers.raw_frame);
  WindowFrame<A>(buffers);
  return last_read;
}

template <class A>
size_t ReadNextFrame(platform::RawFile& in, AnalysisBuffers& buffers) {
  const size_t last_read = ReadNextSamples(in, buffers.raw_frame);
  // On a short read the halves keep the previous frame's products; Pass1Loop ends on that return
  // value and does not analyse them again.
  if (last_read == kBlockBytes) WindowFrame<A>(buffers);
  return last_read;
}

#define VSA_INSTANTIATE(A)                                                  \
  template void FillWindow<A>(AnalysisBuffers&);                            \
  template void WindowWeights<A>(int32_t, int32_t, kit::Real6*);           \
  template void WindowFrame<A>(AnalysisBuffers&);                           \
  template void WindowSamples<A>(const int16_t*, const kit::Real6*, kit::Real6*, size_t); \
  template size_t ReadFirstFrame<A>(platform::RawFile&, AnalysisBuffers&); \
  template size_t ReadNextFrame<A>(platform::RawFile&, AnalysisBuffers&);
VSA_INSTANTIATE(kit::HardArith)
VSA_INSTANTIATE(kit::SoftArith)
#undef VSA_INSTANTIATE

}  // namespace analysis
