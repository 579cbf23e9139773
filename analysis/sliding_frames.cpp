/*
 * Serves successive frames from one buffer, reading again only when the next frame runs past the
 * bytes held. ReadFirst must come first, since it sets the position, fill and end mark that
 * ReadNext continues from.
 */
#include "analysis/sliding_frames.h"

#include <cstring>

namespace analysis {

namespace {
char* BytesOf(std::vector<int16_t>& samples) { return reinterpret_cast<char*>(samples.data()); }
}  // namespace

size_t SlidingFrames::ReadFirst(platform::RawFile& in) {
  const size_t room = window_.size() * sizeof(int16_t);
  at_ = 0;
  held_ = in.Read(BytesOf(window_), room);
  ended_ = held_ < room;
  if (held_ >= kFrameBytes) return kFrameBytes;
  std::memset(BytesOf(window_) + held_, 0, kFrameBytes - held_);
  return held_;
}

// What the window holds from the frame on moves to its start, and the rest
// of it is read.
void SlidingFrames::Refill(platform::RawFile& in) {
  // at_ counts samples, held_ bytes. The subtraction cannot wrap: after a short read ReadNext no
  // longer refills.
  const size_t from = at_ * sizeof(int16_t), kept = held_ - from;
  std::memmove(BytesOf(window_), BytesOf(window_) + from, kept);
  at_ = 0;
  const size_t room = window_.size() * sizeof(int16_t) - kept;
  const size_t got = in.Read(BytesOf(window_) + kept, room);
  held_ = kept + got;
  ended_ = got < room;
}

size_t SlidingFrames::ReadNext(platform::RawFile& in) {
  if (NextFrameEnd() > held_ && !ended_) Refill(in);
  if (NextFrameEnd() > held_) {
    // A tail shorter than a block is reported by its length and the frame stays put; after a
    // zero-padded first frame the result is 0.
    const size_t frame_end = NextFrameEnd() - kBlockBytes;
    return held_ > frame_end ? held_ - frame_end : 0;
  }
  at_ += kBlockSamples;
  return kBlockBytes;
}

}  // namespace analysis
