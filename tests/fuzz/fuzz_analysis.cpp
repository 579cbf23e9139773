// The whole analysis of one input file of any bytes and length, in both
// builds: pass 1, the file statistics and pass 2 into a marked copy, held to
// what holds for every input. The input's last byte also picks the threshold,
// so both modes are reached without a header of the fuzzer's own.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "analysis/buffers.h"
#include "analysis/frame_reader.h"
#include "analysis/level_statistics.h"
#include "analysis/marked_copy.h"
#include "analysis/passes.h"
#include "analysis/reference.h"
#include "analysis/tremor_band.h"
#include "kit/arith.h"
#include "platform/raw_file.h"
#include "tests/platform/temp_directory.h"

namespace {

using analysis::kBlockBytes;
using analysis::kFrameBytes;
using analysis::kHeadBytes;
using analysis::kTopIndex;
using Bytes = std::vector<uint8_t>;

// A full-scale centre: 2048 samples of magnitude 32768 weighted by 2, plus 1, over 8192.
constexpr uint16_t kFullScaleLevel = 16384;

// The input and the copy of this process, removed when it ends.
class ScratchFiles {
 public:
  // An unset and an empty TMPDIR both fall back to /tmp. Without a directory nothing can be
  // written or compared, so the process stops here.
  ScratchFiles() {
    const char* tmp = std::getenv("TMPDIR");
    directory_ = NewTempDirectory(tmp && *tmp ? tmp : "/tmp", "vsa-fuzz-");
    if (directory_.empty()) {
      std::perror("scratch directory");
      std::abort();
    }
    input = directory_ + "/input.raw";
    copy = directory_ + "/input.vsa";
  }
  // The files go first, because rmdir removes a directory only when it is empty.
  ~ScratchFiles() {
    std::remove(input.c_str());
    std::remove(copy.c_str());
    rmdir(directory_.c_str());
  }
  std::string input, copy;

 private:
  std::string directory_;
};

// The directory is made on the first call, and every input of the process then writes over the
// same two files. A static object is destroyed at normal exit but not by std::abort, so a failed
// Require leaves the input and the copy on disk.
ScratchFiles& Files() {
  static ScratchFiles files;
  return files;
}

// `where` is the build (its arithmetic's name) or the scratch files.
void Require(bool holds, const char* where, const char* what) {
  // The abort is what tells the fuzzer that this input failed; the line on stderr says which build
  // and which rule.
  if (holds) return;
  std::fprintf(stderr, "%s: %s\n", where, what);
  std::abort();
}

void WriteWhole(const std::string& path, const Bytes& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  const bool written =
      file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // The close is checked as well as the write, since buffered bytes may reach the file only then.
  // `written` is tested last so that a short write still closes the file.
  Require(file != nullptr && std::fclose(file) == 0 && written, "scratch", "writing the input");
}

Bytes ReadWhole(const std::string& path) {
  Bytes bytes;
  FILE* file = std::fopen(path.c_str(), "rb");
  Require(file != nullptr, "scratch", "opening a file to read it back");
  uint8_t chunk[65536];
  // A return of 0 ends the loop at the end of the file and on a read error alike. Callers compare
  // the result with the whole input, so missing bytes still fail there.
  for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
    bytes.insert(bytes.end(), chunk, chunk + got);
  std::fclose(file);
  return bytes;
}

// Bytes 0 to 197 give each percentage from 1 to 99 twice: 0 and 99 both give 1, 98 and 197 both
// give 99. Bytes 198 to 255 give an absolute index, wrapped to stay within the top one: with a top
// index of 40, 198 gives 0 and 255 gives 57 % 41 = 16. An empty input counts as byte 0, so 1
// percent.
analysis::Threshold ThresholdFor(const Bytes& input) {
  const unsigned pick = input.empty() ? 0 : input.back();
  analysis::Threshold threshold;
  if (pick < 2 * 99) {
    threshold.percent_mode = true;
    threshold.percent = uint16_t(1 + pick % 99);
  } else {
    threshold.index = uint16_t((pick - 2 * 99) % (kTopIndex + 1));
  }
  return threshold;
}

// The first frame always; one more for every further full block of 4096 bytes.
uint16_t FramesOf(size_t size) {
  // The sizes are unsigned, so a short input must be caught before the subtraction, which would
  // wrap. With frames of 32768 bytes, 36863 bytes make one frame and 36864 make two. The cap is
  // applied before narrowing to 16 bits.
  const size_t frames = size < kFrameBytes ? 1 : 1 + (size - kFrameBytes) / kBlockBytes;
  return uint16_t(std::min<size_t>(frames, analysis::kMaxFrames));
}

// Each build has its own buffers, because the window weights depend on the arithmetic. They are
// filled once and kept for the life of the process, so the tracks can still hold an earlier
// input's values beyond the current frame count.
template <class A>
analysis::AnalysisBuffers& Buffers() {
  static analysis::AnalysisBuffers buffers = [] {
    analysis::AnalysisBuffers b;
    analysis::AllocateBuffers(b);
    analysis::FillWindow<A>(b);
    return b;
  }();
  return buffers;
}

template <class A>
uint16_t CheckedPass1(analysis::AnalysisBuffers& buffers, size_t size) {
  platform::RawFile in;
  Require(in.OpenRead(Files().input), A::kName, "opening the input");
  uint16_t next_frame = 0;
  unsigned steps = 0;
  analysis::PassHooks hooks;
  // The expected counts are 0, 1, 2 and so on without a gap, which leaves next_frame equal to the
  // number of calls. It is compared with the frame count after the pass.
  hooks.before_frame = [&](uint16_t frame_count) {
    Require(frame_count == next_frame++, A::kName, "progress frame count");
  };
  hooks.after_step = [&] { ++steps; };
  const uint16_t frames = analysis::RunPass1<A>(in, buffers, hooks);
  Require(!in.Failed(), A::kName, "pass 1 read");
  Require(frames == FramesOf(size), A::kName, "frame count");
  Require(steps == frames && next_frame == frames, A::kName, "pass 1 hooks");
  // Only the first `frames` entries belong to this input, so the loop must not run over the whole
  // track.
  for (uint16_t i = 0; i < frames; ++i) {
    Require(buffers.tremor_track[i] <= kTopIndex, A::kName, "tremor index beyond 40");
    Require(buffers.level_track[i] <= kFullScaleLevel, A::kName, "level beyond full scale");
  }
  return frames;
}

template <class A>
analysis::FileStats CheckedStatistics(analysis::AnalysisBuffers& buffers, uint16_t frames,
                                      const analysis::Threshold& threshold) {
  uint16_t* track = buffers.tremor_track;
  // FileStatistics works on the track in place and may set entries to 0. The copy taken before the
  // call is the only record of what pass 1 measured.
  const std::vector<uint16_t> measured(track, track + frames);
  const analysis::FileStats stats =
      analysis::FileStatistics<A>(frames, track, buffers.level_track, threshold);
  for (uint16_t i = 0; i < frames; ++i)
    Require(track[i] == 0 || track[i] == measured[i], A::kName, "gate changed a kept index");
  // max_element needs at least one entry to point at; pass 1 has already been held to FramesOf,
  // which is never below 1.
  Require(stats.highest_index == *std::max_element(track, track + frames), A::kName,
          "highest index is not the largest kept");
  Require(stats.lowest_index <= stats.average_index && stats.average_index <= stats.highest_index &&
              stats.highest_index <= kTopIndex,
          A::kName, "average outside lowest .. highest");
  if (threshold.percent_mode)
    Require(stats.lowest_index <= stats.threshold_index &&
                stats.threshold_index <= stats.highest_index,
            A::kName, "percent threshold outside lowest .. highest");
  else
    Require(stats.threshold_index == threshold.index, A::kName, "absolute threshold changed");
  return stats;
}

// Low byte first. The cast brings the sign back: bytes 0x00 0x80 make 0x8000, which is -32768. The
// caller must make sure that at + 1 is still inside the bytes.
int SampleAt(const Bytes& bytes, size_t at) { return int16_t(bytes[at] | bytes[at + 1] << 8); }

// Outside the marked blocks the copy is the input. Inside, a sample moves by
// at most the marker's peak, 8000 x sqrt 2, and the first by exactly 8000,
// the tone starting at phase 0; both saturate.
template <class A>
void CheckCopy(const Bytes& input, const Bytes& copy, const uint16_t* track, uint16_t frames,
               uint16_t threshold_index) {
  // 8000 x sqrt 2 is about 11313.7, rounded up here to a whole sample step.
  constexpr int kMarkerStart = analysis::kMarkerAmplitude, kMarkerPeak = 11314;
  Require(copy.size() == input.size(), A::kName, "copy length differs from the input's");
  // The track is the one left by the statistics, and an index equal to the threshold counts as
  // marked. Testing the block number first keeps bytes behind the last frame's block from reading
  // past the track's valid entries.
  const auto marked = [&](size_t block) {
    return block < frames && track[block] >= threshold_index;
  };
  // The head is tested before the subtraction, which would wrap for a smaller offset.
  for (size_t at = 0; at < copy.size(); ++at)
    Require(copy[at] == input[at] || (at >= kHeadBytes && marked((at - kHeadBytes) / kBlockBytes)),
            A::kName, "copy differs outside the marked blocks");
  for (uint16_t block = 0; block < frames; ++block) {
    if (!marked(block)) continue;
    const size_t start = kHeadBytes + size_t(block) * kBlockBytes;
    // The copy may end inside a block or before it. Then `end` falls short of a full block or even
    // below `start`, and the `+ 1 < end` tests skip whatever has no complete sample.
    const size_t end = std::min(start + kBlockBytes, copy.size());
    for (size_t at = start; at + 1 < end; at += 2)
      Require(std::abs(SampleAt(copy, at) - SampleAt(input, at)) <= kMarkerPeak, A::kName,
              "marker beyond its peak");
    // Only the upper limit needs clamping, as the marker starts upwards: 30000 + 8000 becomes
    // 32767, while -32768 + 8000 is simply -24768.
    if (start + 1 < end)
      Require(SampleAt(copy, start) == std::min(32767, SampleAt(input, start) + kMarkerStart),
              A::kName, "marker does not start at phase 0");
  }
}

template <class A>
void CheckedPass2(analysis::AnalysisBuffers& buffers, uint16_t frames, uint16_t threshold_index,
                  const Bytes& input) {
  platform::RawFile in, out;
  Require(in.OpenRead(Files().input) && out.Create(Files().copy), A::kName, "opening pass 2");
  unsigned steps = 0;
  analysis::PassHooks hooks;
  hooks.after_step = [&] { ++steps; };
  const bool copied = analysis::RunPass2<A>(in, out, buffers, frames, threshold_index, hooks);
  // The copy has to be closed before it is read back by its path below, and a failing close counts
  // as a failed pass.
  Require(copied && out.Close() && in.Close(), A::kName, "pass 2 failed");
  Require(steps == frames, A::kName, "pass 2 hooks");

  CheckCopy<A>(input, ReadWhole(Files().copy), buffers.tremor_track, frames, threshold_index);
}

// The order matters: pass 1 fills the tracks, the statistics gate the tremor track and settle the
// threshold index, and pass 2 is checked against both. The percentage or index picked from the
// input reaches pass 2 only through stats.threshold_index.
template <class A>
void AnalyseAndCheck(const Bytes& input, const analysis::Threshold& threshold) {
  analysis::AnalysisBuffers& buffers = Buffers<A>();
  const uint16_t frames = CheckedPass1<A>(buffers, input.size());
  const analysis::FileStats stats = CheckedStatistics<A>(buffers, frames, threshold);
  CheckedPass2<A>(buffers, frames, stats.threshold_index, input);
}

}  // namespace

// Both builds read the one input file and write the same copy path, so each build's copy is
// checked before the next build runs. The input is compared last, which catches a change made by
// either.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Bytes input(data, data + size);
  WriteWhole(Files().input, input);
  const analysis::Threshold threshold = ThresholdFor(input);
  AnalyseAndCheck<kit::HardArith>(input, threshold);
  AnalyseAndCheck<kit::SoftArith>(input, threshold);
  Require(ReadWhole(Files().input) == input, "both builds", "the input file changed");
  return 0;
}
