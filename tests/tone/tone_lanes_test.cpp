/*
 * Holds two synthesis functions to the samples of SynthesiseTone, over steps from 2 to 10998. One
 * helper does the comparing and takes the function under test as a pointer; it counts mismatches,
 * so a bad step gives one failure with its count.
 */
#include "tone/tone_lanes.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "kit/vector_real6.h"

namespace tone {
namespace {

std::vector<uint16_t> Steps() {
  std::vector<uint16_t> steps = {2, 3, 20, 21, 2000, 5001, 10997, 10998};
  // The fixed seed makes the six extra steps repeat from run to run.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> any(2, 10998);
  for (int i = 0; i < 6; ++i) steps.push_back(static_cast<uint16_t>(any(random)));
  return steps;
}

// Sample for sample against the straightforward synthesis.
void ExpectSameAsSynthesiseTone(void (*synthesise)(uint16_t, ToneSamples&), const std::vector<uint16_t>& steps) {
  for (uint16_t step : steps) {
    SCOPED_TRACE(step);
    ToneSamples reference, other;
    SynthesiseTone(step, reference);
    // Filled beforehand so that samples left unwritten count as differences.
    other.fill(-1);
    synthesise(step, other);
    int differing = 0;
    for (int i = 0; i < kToneSampleCount; ++i) differing += other[i] != reference[i];
    EXPECT_EQ(differing, 0);
  }
}

TEST(SynthesiseToneLanes, SameSamplesAsTheStraightforwardSynthesis) {
  if (!kit::lanes::Available()) GTEST_SKIP() << "no AVX2 and FMA on this processor";
  ExpectSameAsSynthesiseTone(SynthesiseToneLanes, Steps());
}

// Whichever way the processor allows.
TEST(SynthesiseToneFast, SameSamplesAsTheStraightforwardSynthesis) {
  ExpectSameAsSynthesiseTone(SynthesiseToneFast, {2, 21, 10998});
}

}  // namespace
}  // namespace tone
