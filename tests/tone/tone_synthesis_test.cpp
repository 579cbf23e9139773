#include "tone/tone_synthesis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tone/tone_header.h"

namespace tone {
namespace {

ToneSamples Synthesised(uint16_t step) {
  ToneSamples samples;
  SynthesiseTone(step, samples);
  return samples;
}

TEST(SynthesiseTone, ReferencePrefixes) {
  struct Case {
    uint16_t step;
    std::vector<int16_t> prefix;
  } cases[] = {
      {8, {1088, 1091, 1093, 1096, 1099, 1101}},
      {20, std::vector<int16_t>(kLeadIn.begin(), kLeadIn.end())},
      {2000, {1088, 1479, 1423, 937, 176, -620}},
      {10998, {1088, -952, 1073, -935, 1057, -918}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    const ToneSamples samples = Synthesised(c.step);
    EXPECT_EQ(std::vector<int16_t>(samples.begin(), samples.begin() + c.prefix.size()), c.prefix);
  }
}

TEST(SynthesiseTone, EveryStepStartsAt1088AndStaysWithinTheMixedAmplitude) {
  for (uint16_t step : {2, 3, 999, 10997}) {
    SCOPED_TRACE(step);
    const ToneSamples samples = Synthesised(step);
    EXPECT_EQ(samples[0], 1088);
    for (int16_t s : samples) ASSERT_LE(std::abs(s), 1539);
  }
}

// The same formula with time and every value kept in double precision.
int DoubleSamplesDiffering(uint16_t step) {
  const ToneSamples real6 = Synthesised(step);
  const double pi = 3.14159265358979323846;
  const double omega = (step / 2.0 * 2.0) * pi;
  const double dt = 1.0 / 11025;
  double t = 0;
  int differing = 0;
  for (int i = 0; i < kToneSampleCount; ++i) {
    const double x1 = omega * t, x2 = 20 * pi * t;
    t += dt;
    const double sample = 64 * (std::sin(x2) + std::cos(x2)) + 1024 * (std::sin(x1) + std::cos(x1));
    differing += static_cast<int>(std::round(sample)) != real6[i];
  }
  return differing;
}

// Time summed as a six-byte real drifts from i/11025; at the top step that
// moves hundreds of samples by one, at 10 Hz none.
TEST(SynthesiseTone, SamplesComeFromSixByteArithmetic) {
  EXPECT_EQ(DoubleSamplesDiffering(20), 0);
  const int top = DoubleSamplesDiffering(10998);
  EXPECT_GE(top, 100);
  EXPECT_LT(top, 1000);
}

}  // namespace
}  // namespace tone
