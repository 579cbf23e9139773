// The precomputed, vector frame analysis must equal the straightforward one
// bit for bit, in both arithmetics.
#include "analysis/frame_engine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "analysis/level_statistics.h"
#include "analysis/probe_sums.h"
#include "analysis/reference.h"
#include "analysis/tremor.h"
#include "tests/analysis/analysis_fixture.h"
#include "tests/analysis/test_signal.h"

namespace analysis {
namespace {

// One named input; the name goes into the failure trace, since the samples themselves would say
// nothing.
struct FrameCase {
  const char* name;
  std::vector<int16_t> samples;
};

// Every vector is exactly kFrameSamples long, which the tests rely on: the engine is handed a bare
// pointer and no length.
std::vector<FrameCase> Frames() {
  std::vector<int16_t> alternating(kFrameSamples), impulse(kFrameSamples, 0), dc(kFrameSamples, 1234);
  for (size_t n = 0; n < kFrameSamples; ++n) alternating[n] = n % 2 ? 32767 : -32768;
  // Sample 9000 lies past kHalfSamples (8192), so the front half stays all zeros and only the back
  // half carries anything.
  impulse[9000] = -32768;
  return {
      {"silence", std::vector<int16_t>(kFrameSamples, 0)},
      {"faint noise", Mix(kFrameSamples, {}, 1.0, 7)},
      {"speech-like", Mix(kFrameSamples, {{9.7, 900}, {180, 4000}, {410, 2500, 1.0}}, 600.0, 11)},
      {"loud noise", Mix(kFrameSamples, {}, 32767.0, 3)},
      {"10 Hz", Mix(kFrameSamples, {{10.0, 16384}})},
      {"11.5 Hz and noise", Mix(kFrameSamples, {{11.5, 16384}}, 2000.0, 5)},
      {"full-scale alternating", alternating},
      {"one impulse", impulse},
      {"constant", dc},
  };
}

// The reference figures: LoadFrame fills the two windowed halves, and the tremor and level
// functions then read them. The halves stay in `buffers` until the next load, so a caller can
// still compare them with the engine's own window.
template <class A>
FrameFigures Straightforward(WindowedBuffers<A>& buffers, const std::vector<int16_t>& samples) {
  buffers.LoadFrame(samples);
  FrameFigures figures;
  figures.tremor_index = EstimateTremor<A>(buffers->front_half, buffers->back_half);
  figures.level = FrameLevel<A>(buffers->front_half, buffers->back_half);
  return figures;
}

// Holds nothing; it exists so that each test below is run once for each arithmetic in Arithmetics.
template <class A>
class FrameEngineTest : public ::testing::Test {};
TYPED_TEST_SUITE(FrameEngineTest, Arithmetics, ArithmeticName);

TYPED_TEST(FrameEngineTest, EqualsTheStraightforwardAnalysis) {
  WindowedBuffers<TypeParam> buffers;
  const FrameEngine<TypeParam>& fast = SharedFrameEngine<TypeParam>();
  // Built with false, this engine supplies the by_scalar figures, so both ways of computing are
  // held to the same reference and not merely to each other.
  const FrameEngine<TypeParam> scalar(false);
  std::vector<kit::Real6> scratch(kFrameSamples);
  for (const FrameCase& c : Frames()) {
    SCOPED_TRACE(c.name);
    const FrameFigures expected = Straightforward(buffers, c.samples);
    const FrameFigures by_vector = fast.Analyse(c.samples.data(), scratch.data());
    EXPECT_EQ(by_vector.tremor_index, expected.tremor_index);
    EXPECT_EQ(by_vector.level, expected.level);
    // The window the engine leaves behind is the straightforward one.
    for (size_t i = 0; i < kHalfSamples; ++i) {
      // The scratch holds the whole windowed frame in one run, front half first. ASSERT stops at
      // the first difference, where EXPECT could print thousands.
      ASSERT_EQ(scratch[i], buffers->front_half[i]) << i;
      ASSERT_EQ(scratch[kHalfSamples + i], buffers->back_half[i]) << i;
    }
    // Must come after the window comparison, because it is given the same scratch and would
    // replace the values compared there.
    const FrameFigures by_scalar = scalar.Analyse(c.samples.data(), scratch.data());
    EXPECT_EQ(by_scalar.tremor_index, expected.tremor_index);
    EXPECT_EQ(by_scalar.level, expected.level);
  }
}

// Frames analysed together share the probe sequences' rows and the level's
// lanes: every group size, each frame of a group a different case.
TYPED_TEST(FrameEngineTest, GroupsEqualTheStraightforwardAnalysis) {
  WindowedBuffers<TypeParam> buffers;
  const FrameEngine<TypeParam>& fast = SharedFrameEngine<TypeParam>();
  const std::vector<FrameCase> cases = Frames();
  std::vector<FrameFigures> expected;
  // Worked out once for each case before any grouping, as `buffers` holds a single frame at a time
  // and every group size needs the same answers.
  for (const FrameCase& c : cases) expected.push_back(Straightforward(buffers, c.samples));
  // Room for a full group, a whole windowed frame for each member; smaller groups use the same
  // allocation.
  std::vector<kit::Real6> scratch(kGroupFrames * kFrameSamples);
  for (size_t frames = 1; frames <= kGroupFrames; ++frames) {
    // Starting at each case in turn puts every case at every position of the group, so a mistake
    // in one lane cannot hide behind an easy input.
    for (size_t first = 0; first < cases.size(); ++first) {
      const int16_t* samples[kGroupFrames];
      size_t of_case[kGroupFrames];
      for (size_t f = 0; f < frames; ++f) {
        // Wraps past the last case: with nine cases, a group starting at case 8 has case 0 as its
        // second frame.
        of_case[f] = (first + f) % cases.size();
        samples[f] = cases[of_case[f]].samples.data();
      }
      FrameFigures figures[kGroupFrames];
      fast.AnalyseGroup(samples, frames, scratch.data(), figures);
      for (size_t f = 0; f < frames; ++f) {
        SCOPED_TRACE(testing::Message() << cases[of_case[f]].name << ", frame " << f << " of " << frames);
        EXPECT_EQ(figures[f].tremor_index, expected[of_case[f]].tremor_index);
        EXPECT_EQ(figures[f].level, expected[of_case[f]].level);
      }
    }
  }
}

// The index hides most of the sums' bits; compare the magnitudes too.
TYPED_TEST(FrameEngineTest, MagnitudesEqualTheStraightforwardProbes) {
  WindowedBuffers<TypeParam> buffers;
  const FrameEngine<TypeParam>& fast = SharedFrameEngine<TypeParam>();
  std::vector<kit::Real6> scratch(kFrameSamples);
  // Three noise seeds over the same two sines, so that agreement does not hang on one lucky set of
  // samples.
  for (uint32_t seed : {21u, 22u, 23u}) {
    const std::vector<int16_t> samples = Mix(kFrameSamples, {{8.3, 3000}, {95, 7000}}, 9000.0, seed);
    buffers.LoadFrame(samples);
    const ProbeMagnitudes expected = MeasureProbes<TypeParam>(buffers->front_half, buffers->back_half);
    EXPECT_EQ(fast.Magnitudes(samples.data(), scratch.data()), expected) << seed;
  }
}

// The engine is built side by side on the threads it is given: on any number
// of them its window is the straightforward one, and its sequences are
// those built on one thread, bit for bit.
TYPED_TEST(FrameEngineTest, IsTheSameBuiltOnAnyNumberOfThreads) {
  // No frame is loaded here: only the window weights, which are in place once the buffers are
  // constructed, serve as the reference.
  WindowedBuffers<TypeParam> buffers;
  const FrameEngine<TypeParam> on_one(true, 1);
  const std::vector<double>& sequences = on_one.Sequences();
  ASSERT_EQ(sequences.size(), kFrameSamples * kSumLanes);
  // The 1 is not idle: it builds a second engine on one thread, which shows that the build repeats
  // itself before the larger counts are judged.
  for (unsigned threads : {1u, 2u, 3u, 4u, 9u, 12u, 13u, 14u, 40u}) {
    SCOPED_TRACE(testing::Message() << threads << " threads");
    const FrameEngine<TypeParam> engine(true, threads);
    const std::vector<kit::Real6>& weights = engine.Weights();
    ASSERT_EQ(weights.size(), kFrameSamples);
    for (size_t i = 0; i < kHalfSamples; ++i) {
      ASSERT_EQ(weights[i], buffers->window_front[i]) << i;
      ASSERT_EQ(weights[kHalfSamples + i], buffers->window_back[i]) << i;
    }
    // An ASSERT, because the memcmp below reads as many bytes as the reference has and would run
    // past a shorter vector.
    ASSERT_EQ(engine.Sequences().size(), sequences.size());
    // Compares bytes, not values: == would let 0.0 pass for -0.0.
    EXPECT_EQ(std::memcmp(engine.Sequences().data(), sequences.data(), sequences.size() * sizeof(double)), 0);
  }
}

}  // namespace
}  // namespace analysis
