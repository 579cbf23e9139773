// The fast pass 1 (frames on worker threads, precomputed probes, vector
// sums) and the kept marker tones must give exactly what the straightforward
// code gives: the same hooks in the same order, tracks, statistics and marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/frame_pipeline.h"
#include "analysis/level_statistics.h"
#include "analysis/marked_copy.h"
#include "analysis/passes.h"
#include "analysis/reference.h"
#include "tests/analysis/analysis_fixture.h"
#include "tests/analysis/test_signal.h"
#include "tests/platform/temp_directory.h"

namespace analysis {
namespace {

struct Pass1Result {
  uint16_t frames = 0;
  std::vector<uint16_t> tremor, level;
  std::string events;
};

template <class Run>
Pass1Result Pass1(const std::string& path, AnalysisBuffers& b, Run run) {
  Pass1Result result;
  PassHooks hooks;
  hooks.before_frame = [&](uint16_t frame) { result.events += "f" + std::to_string(frame); };
  hooks.after_step = [&] { result.events += "."; };
  platform::RawFile in;
  EXPECT_TRUE(in.OpenRead(path));
  result.frames = run(in, b, hooks);
  result.tremor.assign(b.tremor_track, b.tremor_track + result.frames);
  result.level.assign(b.level_track, b.level_track + result.frames);
  return result;
}

template <class A>
FileStats Statistics(Pass1Result pass, const Threshold& threshold) {
  return FileStatistics<A>(pass.frames, pass.tremor.data(), pass.level.data(), threshold);
}

template <class A>
void ExpectSame(const Pass1Result& fast, const Pass1Result& reference) {
  EXPECT_EQ(fast.frames, reference.frames);
  EXPECT_EQ(fast.events, reference.events);
  EXPECT_EQ(fast.tremor, reference.tremor);
  EXPECT_EQ(fast.level, reference.level);
  for (const Threshold& threshold : {Threshold{true, 80, 0}, Threshold{false, 0, 17}}) {
    const FileStats a = Statistics<A>(fast, threshold), r = Statistics<A>(reference, threshold);
    EXPECT_EQ(a.highest_index, r.highest_index);
    EXPECT_EQ(a.lowest_index, r.lowest_index);
    EXPECT_EQ(a.average_index, r.average_index);
    EXPECT_EQ(a.threshold_index, r.threshold_index);
  }
}

template <class A>
class FastPathTest : public ::testing::Test {
 protected:
  TempDirectory dir_;
  WindowedBuffers<A> owner_;
};
TYPED_TEST_SUITE(FastPathTest, Arithmetics, ArithmeticName);

TYPED_TEST(FastPathTest, Pass1EqualsTheStraightforwardLoop) {
  using A = TypeParam;
  AnalysisBuffers& b = this->owner_.get();
  struct Input {
    const char* name;
    std::string bytes;
  };
  const Input inputs[] = {
      {"short", NoiseBytes(16000, 31)},
      {"odd length", NoiseBytes(32768 + 9 * 4096 + 2049, 32)},
      {"speech-like", SampleBytes(Mix(16384 + 24 * 2048, {{9.4, 1200}, {170, 5000}, {420, 2500}},
                                      700.0, 33))},
  };
  for (const Input& input : inputs) {
    SCOPED_TRACE(input.name);
    this->dir_.Write("in", input.bytes);
    const std::string path = this->dir_ / "in";
    const Pass1Result reference = Pass1(path, b, RunPass1Reference<A>);
    ExpectSame<A>(Pass1(path, b, RunPass1<A>), reference);
    // A pipeline with few slots wraps around its ring several times; one
    // without workers analyses every frame on the caller's thread.
    for (unsigned workers : {0u, 2u}) {
      FramePipeline<A> pipeline(SharedFrameEngine<A>(), workers);
      ExpectSame<A>(Pass1(path, b,
                          [&](platform::RawFile& in, AnalysisBuffers& buffers, const PassHooks& hooks) {
                            return pipeline.Run(in, buffers, hooks);
                          }),
                    reference);
    }
  }
}

TYPED_TEST(FastPathTest, KeptMarkerTonesEqualAFreshComputation) {
  using A = TypeParam;
  for (uint16_t index = 0; index < kMarkerIndexes; ++index) {
    const MarkerValues tone = MarkerTone<A>(index);
    for (int use = 0; use < 2; ++use) {
      std::vector<int16_t> block(kBlockSamples, int16_t(-7));
      MixMarkerTone<A>(block.data(), index);
      for (size_t j = 0; j < kMarkedSamples; ++j) ASSERT_EQ(block[j], -7 + tone[j]) << index << " " << j;
    }
  }
}

}  // namespace
}  // namespace analysis
