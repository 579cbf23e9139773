// Frames per second of pass 1 as the analyser runs it (the frames on every
// processor this process may use) for one arithmetic over a recording, best
// of RUNS. Given a second, short recording it also times the straightforward
// one-thread loop over it, whose tracks must equal those of pass 1.
//   pass1_throughput --make FILE SECONDS   writes the benchmark's recording
//   pass1_throughput hw|sw FILE RUNS [SHORT_FILE]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/buffers.h"
#include "analysis/frame_reader.h"
#include "analysis/passes.h"
#include "analysis/reference.h"
#include "kit/arith.h"
#include "platform/processors.h"
#include "platform/raw_file.h"
#include "tests/analysis/test_signal.h"

namespace analysis {
namespace {

using Pass = uint16_t (*)(platform::RawFile&, AnalysisBuffers&, const PassHooks&);

// One timed pass with its own copy of the tracks, so that runs over the same buffers can be kept
// and compared afterwards.
struct PassRun {
  uint16_t frames = 0;
  double seconds = 0.0;
  std::vector<uint16_t> tremor_track;
  std::vector<uint16_t> level_track;

  double FramesPerSecond() const { return frames / seconds; }
  // Mean tremor index over the frames: indices 10 and 30 average 20, which on the band's scale is
  // 10.0 Hz. A cheap sign that two builds or runs computed the same thing.
  double MeanIndex() const {
    double sum = 0.0;
    for (const uint16_t index : tremor_track) sum += index;
    return sum / frames;
  }
};

// A voice around 120 Hz with its harmonics, a slow drift, a weak tremor near
// 10 Hz and noise.
bool MakeRecording(const std::string& path, size_t seconds) {
  const std::vector<int16_t> samples =
      Mix(seconds * size_t(kSampleRate),
          {{0.3, 5000}, {118, 7000}, {236, 4000}, {354, 2000}, {472, 900}, {10.3, 1200}, {8.7, 600, 0.5}},
          2000.0, 7);
  const std::string bytes = SampleBytes(samples);
  platform::RawFile out;
  // The short circuit stops at the first step that fails, and Close counts as one of them: the
  // recording is reported as made only once closing has succeeded too.
  if (out.Create(path) && out.Write(bytes.data(), bytes.size()) && out.Close()) return true;
  std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), out.ErrorText().c_str());
  return false;
}

// Opens the file afresh on each call, so every pass starts at the first byte. Opening and copying
// the tracks fall outside the timed span; the reading done by the pass falls inside it.
bool TimePass(Pass pass, const char* path, AnalysisBuffers& buffers, PassRun& run) {
  platform::RawFile in;
  if (!in.OpenRead(path)) {
    std::fprintf(stderr, "cannot open %s: %s\n", path, in.ErrorText().c_str());
    return false;
  }
  const auto start = std::chrono::steady_clock::now();
  run.frames = pass(in, buffers, PassHooks{});
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The pass returns just a frame count, so a read error has to be asked of the handle; without
  // this a broken read would count as a short, fast run.
  if (in.Failed()) {
    std::fprintf(stderr, "cannot read %s: %s\n", path, in.ErrorText().c_str());
    return false;
  }
  // Copied out because the next pass is given the same buffers.
  run.tremor_track.assign(buffers.tremor_track, buffers.tremor_track + run.frames);
  run.level_track.assign(buffers.level_track, buffers.level_track + run.frames);
  return true;
}

// Allocates and fills the window once for all runs, outside the timing. Returns the exit code for
// main: 0 when done, 1 when a pass fails or the tracks differ.
template <class A>
int Measure(const char* name, const char* path, int runs, const char* short_path) {
  AnalysisBuffers buffers;
  AllocateBuffers(buffers);
  FillWindow<A>(buffers);
  PassRun best, run;
  for (int i = 0; i < runs; ++i) {
    if (!TimePass(&RunPass1<A>, path, buffers, run)) return 1;
    // The first run is taken unconditionally, since best.seconds starts at 0.0 and no measured
    // time would be below it.
    if (i == 0 || run.seconds < best.seconds) best = run;
  }
  std::printf("pass 1 %s on %u processors: %u frames, best %.3f s of %d: %.1f frames/s (mean index %.2f)\n",
              name, platform::UsableProcessors(), best.frames, best.seconds, runs, best.FramesPerSecond(),
              best.MeanIndex());
  if (short_path != nullptr) {
    PassRun reference, pass1;
    if (!TimePass(&RunPass1Reference<A>, short_path, buffers, reference) ||
        !TimePass(&RunPass1<A>, short_path, buffers, pass1))
      return 1;
    // Vector comparison covers the length as well, so a differing frame count also fails here.
    if (reference.tremor_track != pass1.tremor_track || reference.level_track != pass1.level_track) {
      std::fprintf(stderr, "pass 1 %s differs from the straightforward loop over %s\n", name, short_path);
      return 1;
    }
    // The ratio is between rates, not times, because the two figures come from recordings of
    // different length: 3000 frames/s against 30 prints 100.
    std::printf("straightforward loop %s: %u frames, %.3f s: %.2f frames/s; pass 1 is %.0f times as fast, same tracks\n",
                name, reference.frames, reference.seconds, reference.FramesPerSecond(),
                best.FramesPerSecond() / reference.FramesPerSecond());
  }
  ReleaseBuffers(buffers);
  return 0;
}

// Returns 2 so that main can pass it on, apart from the 1 of a failed run.
int Usage(const char* program) {
  std::fprintf(stderr, "usage: %s --make FILE SECONDS\n       %s hw|sw FILE RUNS [SHORT_FILE]\n", program,
               program);
  return 2;
}

}  // namespace
}  // namespace analysis

int main(int argc, char** argv) {
  using namespace analysis;
  if (argc == 4 && std::strcmp(argv[1], "--make") == 0) {
    const long seconds = std::atol(argv[3]);
    // One second is 11025 samples, less than a frame of 16384, so two is the fewest whole seconds
    // that hold a frame. Text that is not a number reads as 0 and ends here too.
    if (seconds < 2) return Usage(argv[0]);
    return MakeRecording(argv[2], size_t(seconds)) ? 0 : 1;
  }
  if (argc != 4 && argc != 5) return Usage(argv[0]);
  const int runs = std::atoi(argv[3]);
  if (runs < 1) return Usage(argv[0]);
  const char* short_path = argc == 5 ? argv[4] : nullptr;
  if (std::strcmp(argv[1], "hw") == 0) return Measure<kit::HardArith>("hw", argv[2], runs, short_path);
  if (std::strcmp(argv[1], "sw") == 0) return Measure<kit::SoftArith>("sw", argv[2], runs, short_path);
  return Usage(argv[0]);
}
