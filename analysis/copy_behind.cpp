#include "analysis/copy_behind.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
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

// Whether `a` and `b` hold the same bytes from `from` to `to`.
bool SameRange(const platform::RawFile& a, const platform::RawFile& b, uint64_t from, uint64_t to) {
  std::vector<char> here(kCopyBytes), there(kCopyBytes);
  for (uint64_t at = from; at < to; at += kCopyBytes) {
    const size_t want = size_t(std::min<uint64_t>(kCopyBytes, to - at));
    size_t got_here = 0, got_there = 0;
    if (!a.ReadAtShared(at, here.data(), want, got_here) || !b.ReadAtShared(at, there.data(), want, got_there) ||
        got_here != want || got_there != want || std::memcmp(here.data(), there.data(), want) != 0) {
      return false;
    }
  }
  return true;
}

// part(0) to part(parts - 1), each on a thread of its own but the last, which
// runs here with any that no thread could be started for; true when all are.
bool EveryPart(unsigned parts, const std::function<bool(unsigned)>& part) {
  std::vector<std::thread> threads(parts);
  std::atomic<bool> all{true};
  const auto run = [&](unsigned p) {
    if (!part(p)) all = false;
  };
  for (unsigned p = 0; p + 1 < parts; ++p) {
    std::string reason;
    if (!kit::StartOwnThread(threads[p], [&, p] { run(p); }, reason)) run(p);
  }
  run(parts - 1);
  for (std::thread& thread : threads)
    if (thread.joinable()) thread.join();
  return all;
}

unsigned Parts() { return std::max(1u, platform::UsableProcessors()); }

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

// The input and the copy compared in as many parts as there are processors.
template <class A>
bool CopyBehind<A>::SameBytes(const platform::RawFile& in) {
  char beyond;
  size_t delivered = 1;
  platform::RawFile copy;
  if (!in.ReadAtShared(copied_, &beyond, 1, delivered) || delivered != 0 || !copy.OpenRead(file_.TemporaryPath()))
    return false;
  const unsigned parts = Parts();
  const uint64_t part = (copied_ / parts + kCopyBytes) / kCopyBytes * kCopyBytes;
  return EveryPart(parts, [&](unsigned p) {
    const uint64_t from = std::min(copied_, p * part);
    return SameRange(in, copy, from, std::min(copied_, from + part));
  });
}

// Each marked block from the input, marked as pass 2 marks it: every block
// of an input this long is whole. The frames are shared out in as many parts
// as there are processors.
template <class A>
bool CopyBehind<A>::MarkBlocks(const platform::RawFile& in, const uint16_t* tremor_track, uint16_t frame_count,
                               uint16_t threshold_index) {
  if (copied_ < kHeadBytes + uint64_t(frame_count) * kBlockBytes) return false;
  const platform::RawFile& out = file_.File();
  const auto mark_run = [&](std::vector<int16_t>& run, uint16_t first, uint16_t count) {
    const uint64_t at = kHeadBytes + uint64_t(first) * kBlockBytes;
    const size_t bytes = size_t(count) * kBlockBytes;
    size_t delivered = 0;
    if (!in.ReadAtShared(at, run.data(), bytes, delivered) || delivered != bytes) return false;
    for (uint16_t k = 0; k < count; ++k)
      MixMarkerTone<A>(run.data() + size_t(k) * kBlockSamples, tremor_track[first + k]);
    return out.WriteAtShared(at, run.data(), bytes);
  };
  const unsigned parts = Parts();
  const unsigned part = (frame_count + parts - 1) / parts;
  return EveryPart(parts, [&](unsigned p) {
    std::vector<int16_t> run(kMarkedRunBlocks * kBlockSamples);
    const uint16_t end = uint16_t(std::min<unsigned>(frame_count, (p + 1) * part));
    for (uint16_t i = uint16_t(std::min<unsigned>(frame_count, p * part)); i < end;) {
      if (tremor_track[i] < threshold_index) {
        ++i;
        continue;
      }
      uint16_t count = 1;
      while (count < kMarkedRunBlocks && i + count < end && tremor_track[i + count] >= threshold_index) ++count;
      if (!mark_run(run, i, count)) return false;
      i = uint16_t(i + count);
    }
    return true;
  });
}

template <class A>
bool CopyBehind<A>::Complete(const platform::RawFile& in, const std::string& out_path, const uint16_t* tremor_track,
                             uint16_t frame_count, uint16_t threshold_index) {
  return AwaitCopy() && out_path == out_path_ && SameBytes(in) &&
         MarkBlocks(in, tremor_track, frame_count, threshold_index);
}

template class CopyBehind<kit::HardArith>;
template class CopyBehind<kit::SoftArith>;

}  // namespace analysis
