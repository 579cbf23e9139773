/*
 * Writes the marked copy of an input held in memory, and later decides whether that copy may still
 * be used. Make turns the frame figures into a track, lets FileStatistics settle the threshold
 * index and streams the copy into a file that does not yet have its final name. Complete compares
 * what Make stored with what the turn offers, and accepts the copy only if nothing differs.
 */
#include "analysis/ready_copy.h"

#include <algorithm>

#include "analysis/chunked_copy.h"
#include "kit/arith.h"

namespace analysis {

template <class A>
std::unique_ptr<ReadyCopy> ReadyCopy::Make(const char* bytes, size_t size, const FrameFigures* figures,
                                           uint16_t frame_count, const std::string& out_path,
                                           const Threshold& threshold) {
  auto copy = std::make_unique<ReadyCopy>();
  copy->bytes_.assign(bytes, bytes + size);
  copy->tremor_track_.resize(frame_count);
  std::vector<uint16_t> level_track(frame_count);
  for (uint16_t i = 0; i < frame_count; ++i) {
    copy->tremor_track_[i] = figures[i].tremor_index;
    level_track[i] = figures[i].level;
  }
  // FileStatistics gets both tracks through writable pointers, so it must run before the track
  // guides the copy. Complete likewise needs a track that has been through the turn's statistics.
  copy->threshold_index_ =
      FileStatistics<A>(frame_count, copy->tremor_track_.data(), level_track.data(), threshold).threshold_index;
  copy->out_path_ = out_path;
  platform::RawFile in;
  if (!in.OpenInMemory(bytes, size) || !copy->file_.Create(out_path, platform::Unfinished::kUnnamed)) return nullptr;
  if (!CopyInChunks<A>(in, copy->file_.File(), copy->tremor_track_.data(), frame_count, copy->threshold_index_,
                       [] {}) ||
      in.Failed())
    return nullptr;
  copy->file_.StartWriteBackIfReplacing();
  return copy->file_.FinishWriting() ? std::move(copy) : nullptr;
}

bool ReadyCopy::Complete(const platform::RawFile& in, const std::string& out_path, const uint16_t* tremor_track,
                         uint16_t frame_count, uint16_t threshold_index) {
  // Comparing the lengths first keeps std::equal within frame_count entries, and a mismatch here
  // saves reading the input.
  if (out_path != out_path_ || frame_count != tremor_track_.size() || threshold_index != threshold_index_ ||
      !std::equal(tremor_track_.begin(), tremor_track_.end(), tremor_track)) {
    return false;
  }
  // One byte more than the copy's input tells whether the input has grown.
  thread_local std::vector<char> held;
  // For 40000 stored bytes, 40001 are asked for: an unchanged input delivers 40000, a grown one
  // 40001. The buffer can hold bytes of an earlier call, so delivered is tested before the
  // contents.
  held.resize(bytes_.size() + 1);
  size_t delivered = 0;
  return in.ReadAtShared(0, held.data(), held.size(), delivered) && delivered == bytes_.size() &&
         std::equal(bytes_.begin(), bytes_.end(), held.begin());
}

template std::unique_ptr<ReadyCopy> ReadyCopy::Make<kit::HardArith>(const char*, size_t, const FrameFigures*,
                                                                    uint16_t, const std::string&,
                                                                    const Threshold&);
template std::unique_ptr<ReadyCopy> ReadyCopy::Make<kit::SoftArith>(const char*, size_t, const FrameFigures*,
                                                                    uint16_t, const std::string&,
                                                                    const Threshold&);

}  // namespace analysis
