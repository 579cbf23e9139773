#pragma once
// A short input read whole from its first byte, in one go: the batch tells
// its notices from its head and its turn takes every frame from these bytes,
// so that one read serves both.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/frame_geometry.h"
#include "platform/raw_file.h"

namespace analysis {

// Inputs of up to this many frames after the first (some 5.9 s) are short.
constexpr uint16_t kWholeInputFrames = 24;
constexpr size_t kWholeReadBytes = kFrameBytes + kWholeInputFrames * kBlockBytes;

class WholeRead {
 public:
  // From the handle's first byte; false, the handle back there, when the
  // input holds more than kWholeReadBytes or cannot be read.
  bool Read(platform::RawFile& in);
  const int16_t* Samples() const { return samples_.data(); }
  const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(samples_.data()); }
  size_t Delivered() const { return delivered_; }

 private:
  // One byte more than a short input holds, to tell a longer one.
  std::vector<int16_t> samples_ = std::vector<int16_t>(kWholeReadBytes / sizeof(int16_t) + 1);
  size_t delivered_ = 0;
};

}  // namespace analysis
