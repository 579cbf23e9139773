#pragma once
// The frames of the inputs a batch will analyse, read ahead of their turns
// through handles of the feed's own, frame by frame in the order pass 1
// meets them. Each frame comes with its tag: the number of its input and
// its frame number. The feed's reads change nothing anyone can see: a file
// that cannot be opened or read simply ends its frames, silently.

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/frame_geometry.h"
#include "platform/raw_file.h"

namespace analysis {

struct FrameTag {
  uint64_t input = 0;  // inputs are numbered in the order of their turns
  uint16_t frame = 0;
};
inline bool operator==(const FrameTag& a, const FrameTag& b) {
  return a.input == b.input && a.frame == b.frame;
}
inline bool operator<(const FrameTag& a, const FrameTag& b) {
  return a.input < b.input || (a.input == b.input && a.frame < b.frame);
}

class FrameFeed {
 public:
  FrameFeed() : frame_(kFrameSamples) {}

  // The inputs to come, in the order of their turns; they replace any still expected.
  void Expect(std::vector<std::string> paths);
  // The turn of `path`, open as `in`: its number when it is expected after
  // the last turn (inputs passed over are not read any further), else `in`
  // itself becomes the only input expected.
  uint64_t Turn(const platform::RawFile& in, const std::string& path);
  // The turn of `in`, expected by no path.
  uint64_t Turn(const platform::RawFile& in);

  // The next frame ahead into `samples` (kFrameSamples), false when none is left.
  bool Next(FrameTag& tag, int16_t* samples);

 private:
  void ReadFrom(size_t position);
  bool ReadFrame();

  std::vector<std::string> paths_;  // an empty path: the input is open already
  uint64_t first_number_ = 0;       // the number of paths_[0]
  size_t next_turn_ = 0;            // paths_ before this have had their turn
  size_t reading_ = 0;              // the input being read, or to be opened next
  bool open_ = false;
  platform::RawFile file_;
  uint16_t frames_ = 0;  // of the input being read
  std::vector<int16_t> frame_;
};

}  // namespace analysis
