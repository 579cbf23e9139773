#include "analysis/copy_behind.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "analysis/frame_geometry.h"
#include "analysis/marked_copy.h"
#include "kit/arith.h"
#include "kit/own_thread.h"
#include "platform/processors.h"

namespace analysis {

namespace {

constexpr size_t kCopyBytes = size_t(256) << 10;
// Compared at once: as fast as more on every processor, and little room.
constexpr size_t kCompareBytes = size_t(64) << 10;

// Room for one part's reads: a part of the two files compared, and a run of
// marked blocks.
struct PartRoom {
  std::vector<char> here = std::vector<char>(kCompareBytes), there = std::vector<char>(kCompareBytes);
  std::vector<int16_t> run = std::vector<int16_t>(size_t(kMarkedRunBlocks) * kBlockSamples);
};

// Whether `a` and `b` hold the same bytes from `from` to `to`.
bool SameRange(const platform::RawFile& a, const platform::RawFile& b, uint64_t from, uint64_t to, PartRoom& room) {
  for (uint64_t at = from; at < to; at += kCompareBytes) {
    const size_t want = size_t(std::min<uint64_t>(kCompareBytes, to - at));
    size_t got_here = 0, got_there = 0;
    if (!a.ReadAtShared(at, room.here.data(), want, got_here) ||
        !b.ReadAtShared(at, room.there.data(), want, got_there) || got_here != want || got_there != want ||
        std::memcmp(room.here.data(), room.there.data(), want) != 0) {
      return false;
    }
  }
  return true;
}

constexpr uint64_t BlockAt(unsigned frame) { return kHeadBytes + uint64_t(frame) * kBlockBytes; }

// What pass 2 marks, and the bytes copied.
struct Marks {
  const uint16_t* tremor_track;
  uint16_t frame_count;
  uint16_t threshold_index;
  uint64_t copied;
};

// Blocks first to end - 1 marked from the input, as pass 2 marks them.
template <class A>
bool MarkRun(const platform::RawFile& in, const platform::RawFile& out, const uint16_t* tremor_track, unsigned first,
             unsigned end, PartRoom& room) {
  const size_t bytes = size_t(end - first) * kBlockBytes;
  size_t delivered = 0;
  if (!in.ReadAtShared(BlockAt(first), room.run.data(), bytes, delivered) || delivered != bytes) return false;
  for (unsigned i = first; i < end; ++i)
    MixMarkerTone<A>(room.run.data() + size_t(i - first) * kBlockSamples, tremor_track[i]);
  return out.WriteAtShared(BlockAt(first), room.run.data(), bytes);
}

// The frames first to end - 1, with the head before them in the first part
// and the tail after them in the last: the blocks that stay as they are
// compared with the input, the marked ones marked from it.
template <class A>
bool CompletePart(const platform::RawFile& in, const platform::RawFile& copy, const platform::RawFile& out,
                  const Marks& marks, unsigned first, unsigned end) {
  PartRoom room;
  uint64_t unmarked_from = first == 0 ? 0 : BlockAt(first);
  for (unsigned i = first; i < end;) {
    if (marks.tremor_track[i] < marks.threshold_index) {
      ++i;
      continue;
    }
    unsigned run_end = i + 1;
    while (run_end < end && run_end - i < kMarkedRunBlocks && marks.tremor_track[run_end] >= marks.threshold_index)
      ++run_end;
    if (!SameRange(in, copy, unmarked_from, BlockAt(i), room) ||
        !MarkRun<A>(in, out, marks.tremor_track, i, run_end, room))
      return false;
    unmarked_from = BlockAt(run_end);
    i = run_end;
  }
  return SameRange(in, copy, unmarked_from, end == marks.frame_count ? marks.copied : BlockAt(end), room);
}

}  // namespace

template <class A>
CopyBehind<A>::CopyBehind(std::string in_path, std::string out_path)
    : in_path_(std::move(in_path)), out_path_(std::move(out_path)) {
  std::string reason;
  kit::StartOwnThread(thread_, [this] { CopyWhole(); }, reason);
}

template <class A>
CopyBehind<A>::~CopyBehind() {
  AwaitCopy();
}

template <class A>
bool CopyBehind<A>::AwaitCopy() {
  if (thread_.joinable()) thread_.join();
  return whole_;
}

template <class A>
void CopyBehind<A>::CopyWhole() {
  platform::RawFile in;
  if (!in.OpenRead(in_path_) || !file_.Create(out_path_, platform::Unfinished::kNumbered)) return;
  std::vector<char> bytes(kCopyBytes);
  for (;;) {
    const size_t got = in.Read(bytes.data(), bytes.size());
    if (in.Failed() || !file_.File().Write(bytes.data(), got)) return;
    copied_ += got;
    if (got < bytes.size()) break;
  }
  whole_ = true;
  file_.StartWriteBackIfReplacing();
}

// The copy completed from the input as it is now, in as many parts as there
// are processors: every byte read from it once, the marked blocks never from
// the copy, whose bytes there are replaced. One byte past the end must not be
// there, and every block is whole in an input this long.
template <class A>
bool CopyBehind<A>::Complete(const platform::RawFile& in, const std::string& out_path, const uint16_t* tremor_track,
                             uint16_t frame_count, uint16_t threshold_index) {
  if (!AwaitCopy() || out_path != out_path_) return false;
  const Marks marks{tremor_track, frame_count, threshold_index, copied_};
  char beyond;
  size_t delivered = 1;
  platform::RawFile copy;
  if (copied_ < BlockAt(marks.frame_count) || !in.ReadAtShared(copied_, &beyond, 1, delivered) || delivered != 0 ||
      !copy.OpenRead(file_.TemporaryPath()))
    return false;
  const unsigned most = std::max(1u, std::min<unsigned>(marks.frame_count, platform::UsableProcessors()));
  const unsigned part = std::max(1u, (marks.frame_count + most - 1) / most);
  // None empty, so that only the last compares the tail.
  const unsigned parts = std::max(1u, (marks.frame_count + part - 1) / part);
  return kit::EveryPart(parts, [&](unsigned p) {
    return CompletePart<A>(in, copy, file_.File(), marks, std::min<unsigned>(marks.frame_count, p * part),
                           std::min<unsigned>(marks.frame_count, (p + 1) * part));
  });
}

template class CopyBehind<kit::HardArith>;
template class CopyBehind<kit::SoftArith>;

}  // namespace analysis
