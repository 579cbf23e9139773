/*
 * Supplies the analysis with windowed frames. The window table must be filled before the first
 * read, since each windowed frame is multiplied by it. The first read takes a whole frame; later
 * ones slide the raw frame by one block and append a new one, so successive frames overlap.
 */
#include "analyser/frame_reader.h"

#include <cstring>

#include "kit/arith.h"

namespace analyser {

// Samples are read straight into RawFrame as little-endian 16-bit words.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "samples are little-endian words");

template <class A>
void FillWindow(AnalysisBuffers& buffers) {
  using W = typename A::Work;
  // The weight is 1 - cos(2 pi position / 16384): 0 at position 0, 1 at 4096 and 2 at 8192.
  const auto weight = [](int32_t position) {
    return A::Store(-A::Cos(W(position) * A::TwoPi() / W(16384.0)) + W(1.0));
  };
  for (int32_t i = 0; i < int32_t(kHalfSamples); ++i) {
    buffers.window_front[i] = weight(i);
    // The back table goes on where the front one stops, so the two halves form one continuous
    // window.
    buffers.window_back[i] = weight(i + int32_t(kHalfSamples));
  }
}

template <class A>
void WindowFrame(AnalysisBuffers& buffers) {
  using W = typename A::Work;
  const int16_t* back_samples = buffers.raw_frame + kHalfSamples;
  for (size_t i = 0; i < kHalfSamples; ++i) {
    buffers.front_half[i] = A::Store(W(int32_t(buffers.raw_frame[i])) * A::Load(buffers.window_front[i]));
    buffers.back_half[i] = A::Store(W(int32_t(back_samples[i])) * A::Load(buffers.window_back[i]));
  }
}

template <class A>
size_t ReadFirstFrame(platform::RawFile& in, AnalysisBuffers& buffers) {
  char* frame = reinterpret_cast<char*>(buffers.raw_frame);
  const size_t last_read = in.Read(frame, kFrameBytes);
  // A short first read is filled up with zeros, so samples from an earlier file can't reach the
  // window.
  std::memset(frame + last_read, 0, kFrameBytes - last_read);
  WindowFrame<A>(buffers);
  return last_read;
}

template <class A>
size_t ReadNextFrame(platform::RawFile& in, AnalysisBuffers& buffers) {
  char* frame = reinterpret_cast<char*>(buffers.raw_frame);
  constexpr size_t kBlocks = kFrameBytes / kBlockBytes;
  // Blocks move down in ascending order, so each is copied before the next step overwrites it.
  for (size_t block = 1; block < kBlocks; ++block)
    std::memcpy(frame + (block - 1) * kBlockBytes, frame + block * kBlockBytes, kBlockBytes);
  const size_t last_read = in.Read(frame + (kBlocks - 1) * kBlockBytes, kBlockBytes);
  // After a short read the halves keep the previous frame's windowed samples, although raw_frame
  // has already moved on; the caller must go by the returned size.
  if (last_read == kBlockBytes) WindowFrame<A>(buffers);
  return last_read;
}

#define VSA_INSTANTIATE(A)                                                  \
  template void FillWindow<A>(AnalysisBuffers&);                            \
  template void WindowFrame<A>(AnalysisBuffers&);                           \
  template size_t ReadFirstFrame<A>(platform::RawFile&, AnalysisBuffers&); \
  template size_t ReadNextFrame<A>(platform::RawFile&, AnalysisBuffers&);
VSA_INSTANTIATE(kit::HardArith)
VSA_INSTANTIATE(kit::SoftArith)
#undef VSA_INSTANTIATE

}  // namespace analyser
