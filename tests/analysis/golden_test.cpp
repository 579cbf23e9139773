// One small recording through both passes of both builds, pinned to the
// last bit: any change to the arithmetic, or a faster way of computing that
// is not exactly the same, fails here.

#include "analysis/level_statistics.h"
#include "analysis/passes.h"
#include "tests/analysis/analysis_fixture.h"
#include "tests/analysis/test_signal.h"
#include "tests/platform/temp_directory.h"

namespace analysis {
namespace {

constexpr uint16_t kGoldenFrames = 9;

// About three seconds: a slow swell, a buzz with harmonics, two tremor
// components and noise; 1234 bytes beyond the ninth frame's block.
std::string GoldenRecording() {
  const size_t bytes = kFrameBytes + (kGoldenFrames - 1) * kBlockBytes + 1234;
  return SampleBytes(Mix(bytes / 2,
                         {{0.3, 7000}, {125, 5000, 0.5}, {250, 2500}, {375, 1200, 2.0},
                          {9.6, 900}, {11.2, 600, 1.3}},
                         2200.0, 2024));
}

struct Golden {
  std::vector<uint16_t> tremor_before_gate, tremor, levels;
  FileStats stats;
  uint64_t copy_hash;
};

template <class A>
Golden RunBothPasses(const std::string& recording) {
  TempDirectory dir;
  dir.Write("in", recording);
  WindowedBuffers<A> owner;
  AnalysisBuffers& b = owner.get();
  Golden g;
  platform::RawFile in;
  EXPECT_TRUE(in.OpenRead(dir / "in"));
  const uint16_t frames = RunPass1<A>(in, b, {});
  EXPECT_EQ(frames, kGoldenFrames);
  g.tremor_before_gate.assign(b.tremor_track, b.tremor_track + frames);
  g.levels.assign(b.level_track, b.level_track + frames);
  g.stats = FileStatistics<A>(frames, b.tremor_track, b.level_track, Threshold{true, 50, 0});
  g.tremor.assign(b.tremor_track, b.tremor_track + frames);
  platform::RawFile again, out;
  EXPECT_TRUE(again.OpenRead(dir / "in"));
  EXPECT_TRUE(out.Create(dir / "out"));
  EXPECT_TRUE(RunPass2<A>(again, out, b, frames, g.stats.threshold_index, {}));
  EXPECT_TRUE(out.Close());
  const std::string copy = dir.Read("out");
  EXPECT_EQ(copy.size(), recording.size());
  g.copy_hash = Fnv1a64(copy);
  return g;
}

void ExpectPinned(const Golden& got) {
  EXPECT_EQ(got.tremor_before_gate, (std::vector<uint16_t>{19, 20, 21, 20, 20, 21, 21, 19, 20}));
  EXPECT_EQ(got.levels, (std::vector<uint16_t>{3375, 3417, 3040, 2416, 1917, 1856, 2126, 2551, 3109}));
  // The mean level is 2645: the swell's quiet middle is gated out.
  EXPECT_EQ(got.tremor, (std::vector<uint16_t>{19, 20, 21, 0, 0, 0, 0, 0, 20}));
  EXPECT_EQ(got.stats.highest_index, 21);
  EXPECT_EQ(got.stats.lowest_index, 19);
  EXPECT_EQ(got.stats.average_index, 20);
  EXPECT_EQ(got.stats.threshold_index, 20);
  EXPECT_EQ(got.copy_hash, 0xc88deb3d59534f7bull);
}

// On this ordinary recording the two arithmetics give the same figures and
// the same marked copy, bit for bit.
TEST(Golden, BothBuildsPinnedToTheLastBit) {
  const std::string recording = GoldenRecording();
  // Tells a changed recording (say, another sine in the C library) from a changed analysis.
  ASSERT_EQ(Fnv1a64(recording), 0xf491e6306c728d13ull);
  {
    SCOPED_TRACE("hardware");
    ExpectPinned(RunBothPasses<kit::HardArith>(recording));
  }
  {
    SCOPED_TRACE("software");
    ExpectPinned(RunBothPasses<kit::SoftArith>(recording));
  }
}

}  // namespace
}  // namespace analysis
