#pragma once
// The frames of the inputs a batch will analyse, ahead of their turns, in
// the order pass 1 meets them: each with its tag (the number of its input
// and its frame number) and a handle of the feed's own to read it through,
// by position, on any thread; or, for an input small enough to be read
// whole by the size a search found, its path, for the thread that reads it
// to open. The feed's reads change nothing anyone can see: a file that
// cannot be opened or read simply has no frames ahead.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

using SharedFile = std::shared_ptr<const platform::RawFile>;

// Frames ahead: `frames` frames of one input from `tag` on, or all of a
// small input (`whole`), read through `file` or else opened from `path`.
struct FramesAhead {
  FrameTag tag;
  uint16_t frames = 0;
  bool whole = false;
  SharedFile file;
  std::string path;
};

class FrameFeed {
 public:
  // The inputs to come, in the order of their turns, and, where a search
  // found them, their sizes, one for each path: those plan the frames of the
  // small ones without opening them here. They replace any still expected.
  // The number of the first.
  uint64_t Expect(std::vector<std::string> paths, std::vector<uint64_t> sizes = {});
  // The turn of `path`, open as `in`: its number when it is expected after
  // the last turn (inputs passed over get no more frames ahead), else `in`
  // itself becomes the only input expected.
  uint64_t Turn(const platform::RawFile& in, const std::string& path);
  // The turn of `in`, expected by no path.
  uint64_t Turn(const platform::RawFile& in);

  // The next frames ahead, false when none are left: 1 to `most` frames of
  // one input, or all of an input that has no more than `whole_up_to`.
  // Their count per input follows from the size the search found for a
  // small input, else from the input's size when it is opened.
  bool Next(uint16_t most, uint16_t whole_up_to, FramesAhead& next);

  // Frames `first` to first + count - 1 of `file` in one read into
  // `samples` (kFrameSamples + (count - 1) kBlockSamples), frame first + i
  // from samples + i kBlockSamples on, as pass 1 reads them: the first frame
  // of the file padded with zero bytes, the others whole. The number of
  // these frames the file holds (now), from `first` on.
  static uint16_t ReadFrames(const platform::RawFile& file, uint16_t first, uint16_t count, int16_t* samples);
  // ReadFrames of `delivered` bytes already read from frame `first` on.
  static uint16_t FramesDelivered(uint16_t first, uint16_t count, size_t delivered, int16_t* samples);

 private:
  void ReadFrom(size_t position);
  void Opened(std::shared_ptr<platform::RawFile> file);
  bool Plan(uint16_t whole_up_to);

  std::vector<std::string> paths_;  // an empty path: an input given open
  std::vector<uint64_t> sizes_;     // as found by a search, if given
  uint64_t first_number_ = 0;       // the number of paths_[0]
  size_t next_turn_ = 0;            // paths_ before this have had their turn
  size_t reading_ = 0;              // the input given out, or to be opened next
  SharedFile file_;                 // of paths_[reading_], once open
  bool planned_ = false;            // paths_[reading_] by its size, not opened
  uint16_t frames_given_ = 0;
  uint16_t frames_ = 0;  // of the open input
};

}  // namespace analysis
