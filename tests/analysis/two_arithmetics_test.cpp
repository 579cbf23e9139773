// The two builds compute differently: the hardware build rounds each stored
// value once from extended precision, the software build after every single
// operation. On ordinary sound the results still agree.

#include <cmath>

#include "analysis/level_statistics.h"
#include "analysis/reference.h"
#include "analysis/tremor.h"
#include "tests/analysis/analysis_fixture.h"
#include "tests/analysis/test_signal.h"

namespace analysis {
namespace {

struct FrameFigures {
  ProbeMagnitudes magnitudes;
  uint16_t index, level;
};

template <class A>
FrameFigures Analyse(const std::vector<int16_t>& frame) {
  WindowedBuffers<A> b;
  b.LoadFrame(frame);
  FrameFigures f;
  f.magnitudes = MeasureProbes<A>(b->front_half, b->back_half);
  f.index = BandMedian<A>(f.magnitudes);
  f.level = FrameLevel<A>(b->front_half, b->back_half);
  return f;
}

// Pins every bit of the nine magnitudes.
uint64_t MagnitudeBytesHash(const ProbeMagnitudes& m) {
  std::string bytes;
  for (const kit::Real6 r : m) {
    uint8_t b[6];
    r.ToBytes(b);
    bytes.append(reinterpret_cast<const char*>(b), 6);
  }
  return Fnv1a64(bytes);
}

TEST(TwoArithmetics, ProbeMagnitudesDifferInTheirLowBitsOnly) {
  // A voice-like frame: a 130 Hz buzz with harmonics, a 10.3 Hz tremor and noise.
  const std::vector<int16_t> frame =
      Mix(kFrameSamples, {{130, 6000}, {260, 3000}, {390, 1500}, {10.3, 1200}, {8.7, 700, 1.0}}, 2500.0, 17);
  const auto hard = Analyse<kit::HardArith>(frame);
  const auto soft = Analyse<kit::SoftArith>(frame);
  int differing = 0;
  for (int i = 0; i < kProbeCount; ++i) {
    SCOPED_TRACE(i);
    const double h = hard.magnitudes[i].Value(), s = soft.magnitudes[i].Value();
    differing += h != s;
    EXPECT_NEAR(s, h, h * 1e-6);
  }
  EXPECT_GE(differing, kProbeCount - 1);
  EXPECT_EQ(MagnitudeBytesHash(hard.magnitudes), 0xeed37372d31f9830ull);
  EXPECT_EQ(MagnitudeBytesHash(soft.magnitudes), 0xb68b4de184438e38ull);
  EXPECT_EQ(hard.index, soft.index);
  EXPECT_EQ(hard.level, soft.level);
}

}  // namespace
}  // namespace analysis
