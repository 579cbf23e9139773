#pragma once
// Pass 1's frames read many blocks at a time: each frame is where it lies in
// a window onto the input, which moves down only when it runs out, and each
// read is as long as the window has room for. The frames, and the LastRead
// that ends pass 1, are those that reading one block at a time gives.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/frame_geometry.h"
#include "platform/raw_file.h"

namespace analysis {

class SlidingFrames {
 public:
  // The first frame, padded with zero bytes where the input is shorter.
  size_t ReadFirst(platform::RawFile& in);
  // kBlockBytes when the next frame is whole, and the frame then moved on;
  // fewer otherwise.
  size_t ReadNext(platform::RawFile& in);
  const int16_t* Frame() const { return window_.data() + at_; }

 private:
  static constexpr size_t kWindowBlocks = 64;
  // The bytes that end the frame after this one.
  size_t NextFrameEnd() const { return (at_ + kFrameSamples + kBlockSamples) * sizeof(int16_t); }
  void Refill(platform::RawFile& in);

  std::vector<int16_t> window_ = std::vector<int16_t>(kFrameSamples + kWindowBlocks * kBlockSamples);
  size_t at_ = 0;     // samples: the frame's first
  size_t held_ = 0;   // bytes of the input in the window
  bool ended_ = false;  // a read delivered less than it asked for
};

}  // namespace analysis
