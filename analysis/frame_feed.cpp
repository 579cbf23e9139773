/*
 * Walks a list of inputs with two cursors: reading_, from which Next gives out frames, and
 * next_turn_, which Turn moves past the inputs whose turn has come. An input's number is
 * first_number_ plus its position in the list, so both cursors speak of the same inputs. Nothing
 * here locks, so the calls that move the cursors belong on one thread; ReadFrames and
 * FramesDelivered touch no member.
 */
#include "analysis/frame_feed.h"

#include <algorithm>
#include <cstring>

#include "analysis/frame_geometry.h"

namespace analysis {

namespace {

uint16_t FramesOfSize(uint64_t size) {
  // The cap comes before the cast, so a huge file's count cannot wrap in 16 bits.
  return uint16_t(std::min<uint64_t>(FramesWithoutCap(size), kMaxFrames));
}

}  // namespace

uint64_t FrameFeed::Expect(std::vector<std::string> paths, std::vector<uint64_t> sizes) {
  // Numbers go on across lists: after three inputs numbered from 0, the next list starts at 3, and
  // older tags sort before it.
  first_number_ += paths_.size();
  paths_ = std::move(paths);
  sizes_ = std::move(sizes);
  next_turn_ = 0;
  ReadFrom(0);
  return first_number_;
}

uint64_t FrameFeed::Turn(const platform::RawFile& in, const std::string& path) {
  const auto found = std::find(paths_.begin() + next_turn_, paths_.end(), path);
  if (found == paths_.end()) return Turn(in);
  const size_t position = found - paths_.begin();
  next_turn_ = position + 1;
  // Only ever forward: frames already given out for this input or later ones are not given out
  // again.
  if (reading_ < position) ReadFrom(position);
  return first_number_ + position;
}

uint64_t FrameFeed::Turn(const platform::RawFile& in) {
  Expect({std::string()});
  next_turn_ = 1;
  auto file = std::make_shared<platform::RawFile>();
  if (file->Duplicate(in)) Opened(std::move(file));
  return first_number_;
}

void FrameFeed::ReadFrom(size_t position) {
  file_.reset();
  planned_ = false;
  reading_ = position;
}

void FrameFeed::Opened(std::shared_ptr<platform::RawFile> file) {
  uint64_t size = 0;
  // With no size file_ stays empty, and Next passes on to the following input.
  if (!file->Size(size)) return;
  file_ = std::move(file);
  frames_ = FramesOfSize(size);
  frames_given_ = 0;
}

// A small input by the size its search found: read whole by the thread it
// goes to, which opens it there, off the batch's own thread.
bool FrameFeed::Plan(uint16_t whole_up_to) {
  if (reading_ >= sizes_.size() || paths_[reading_].empty() || FramesOfSize(sizes_[reading_]) > whole_up_to)
    return false;
  planned_ = true;
  frames_ = FramesOfSize(sizes_[reading_]);
  frames_given_ = 0;
  return true;
}

bool FrameFeed::Next(uint16_t most, uint16_t whole_up_to, FramesAhead& next) {
  for (;;) {
    if (!file_ && !planned_) {
      if (reading_ >= paths_.size()) return false;
      if (!Plan(whole_up_to) && !paths_[reading_].empty()) {
        auto opened = std::make_shared<platform::RawFile>();
        if (opened->OpenRead(paths_[reading_])) Opened(std::move(opened));
      }
    }
    if ((file_ || planned_) && frames_given_ < frames_) break;
    ReadFrom(reading_ + 1);
  }
  next.tag = FrameTag{first_number_ + reading_, frames_given_};
  next.whole = frames_given_ == 0 && frames_ <= whole_up_to;
  // With `most` 4, an input of 10 frames not given whole goes out as 4, 4 and 2.
  next.frames = next.whole ? frames_ : std::min<uint16_t>(most, frames_ - frames_given_);
  frames_given_ += next.frames;
  next.file = file_;
  next.path = planned_ ? paths_[reading_] : std::string();
  return true;
}

uint16_t FrameFeed::ReadFrames(const platform::RawFile& file, uint16_t first, uint16_t count, int16_t* samples) {
  char* bytes = reinterpret_cast<char*>(samples);
  size_t delivered = 0;
  if (!file.ReadAtShared(uint64_t(first) * kBlockBytes, bytes, kFrameBytes + (count - 1) * kBlockBytes, delivered))
    return 0;
  return FramesDelivered(first, count, delivered, samples);
}

uint16_t FrameFeed::FramesDelivered(uint16_t first, uint16_t count, size_t delivered, int16_t* samples) {
  char* bytes = reinterpret_cast<char*>(samples);
  // A trailing part of a block gives no frame: 40000 bytes hold 1 + 7232 / 4096 = 2 frames.
  if (delivered >= kFrameBytes) return uint16_t(std::min<size_t>(count, 1 + (delivered - kFrameBytes) / kBlockBytes));
  if (first > 0) return 0;
  std::memset(bytes + delivered, 0, kFrameBytes - delivered);
  return 1;
}

}  // namespace analysis
