#include "analysis/frame_feed.h"

#include <algorithm>
#include <cstring>

namespace analysis {

void FrameFeed::Expect(std::vector<std::string> paths) {
  first_number_ += paths_.size();
  paths_ = std::move(paths);
  next_turn_ = 0;
  ReadFrom(0);
}

uint64_t FrameFeed::Turn(const platform::RawFile& in, const std::string& path) {
  const auto found = std::find(paths_.begin() + next_turn_, paths_.end(), path);
  if (found == paths_.end()) return Turn(in);
  const size_t position = found - paths_.begin();
  next_turn_ = position + 1;
  if (reading_ < position) ReadFrom(position);
  return first_number_ + position;
}

uint64_t FrameFeed::Turn(const platform::RawFile& in) {
  Expect({std::string()});
  next_turn_ = 1;
  open_ = file_.Duplicate(in);
  return first_number_;
}

void FrameFeed::ReadFrom(size_t position) {
  if (open_) file_.Close();
  open_ = false;
  reading_ = position;
  frames_ = 0;
}

// The reads of pass 1, by position: the first frame whatever it delivers,
// padded with zero bytes; then one full block per frame.
bool FrameFeed::ReadFrame() {
  char* frame = reinterpret_cast<char*>(frame_.data());
  size_t delivered = 0;
  if (frames_ == 0) {
    if (!file_.ReadAt(0, frame, kFrameBytes, delivered)) return false;
    std::memset(frame + delivered, 0, kFrameBytes - delivered);
    return true;
  }
  if (frames_ >= kMaxFrames) return false;
  std::memmove(frame, frame + kBlockBytes, kFrameBytes - kBlockBytes);
  const uint64_t offset = kFrameBytes + uint64_t(frames_ - 1) * kBlockBytes;
  return file_.ReadAt(offset, frame + kFrameBytes - kBlockBytes, kBlockBytes, delivered) &&
         delivered == kBlockBytes;
}

bool FrameFeed::Next(FrameTag& tag, int16_t* samples) {
  for (;;) {
    if (!open_) {
      if (reading_ >= paths_.size()) return false;
      open_ = !paths_[reading_].empty() && file_.OpenRead(paths_[reading_]);
      if (!open_) {
        ReadFrom(reading_ + 1);
        continue;
      }
    }
    if (ReadFrame()) break;
    ReadFrom(reading_ + 1);
  }
  tag = FrameTag{first_number_ + reading_, frames_++};
  std::copy(frame_.begin(), frame_.end(), samples);
  return true;
}

}  // namespace analysis
