// Every sine and cosine the generator takes over its whole sweep, the kit's
// against glibc's extended ones rounded to Real6, as the generator had them.
// A lane whose double sine and cosine lie clear of every Real6 midpoint has
// one Real6 for both (see sine_lanes.h), so only the doubted lanes are put to
// the two. They differ only where the exact value lies within a hair of a
// midpoint and the second rounding of the old way took the far neighbour;
// the sample written there is the same with either.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tone/sine_lanes.h"
#include "tone/tone_lanes.h"
#include "tone/tone_synthesis.h"
#include "tone/tone_timeline.h"
#include "kit/arith.h"
#include "kit/real6_grid.h"
#include "kit/sine_cosine.h"
#include "kit/vector_real6.h"

#ifdef __GLIBC__
namespace tone {
namespace {

using A = kit::SoftArith;
using W = A::Work;

struct Parting {
  double x;
  W old_sin, old_cos;
};

// The doubted arguments of x (a multiple of 4 long) whose kit sine or
// cosine differs from the old one.
std::vector<Parting> Partings(const std::vector<double>& x) {
  std::vector<Parting> partings;
  for (size_t i = 0; i < x.size(); i += 4) {
    double sin[4], cos[4];
    lanes::DoubleSineCosine(&x[i], sin, cos);
    for (size_t lane = 0; lane < 4; ++lane) {
      if (!kit::WithinDoubtOfMidpoint(sin[lane]) && !kit::WithinDoubtOfMidpoint(cos[lane])) continue;
      const W xi(x[i + lane]);
      const Parting old = {x[i + lane], kit::StoreExtended(sinl(xi.Value())),
                           kit::StoreExtended(cosl(xi.Value()))};
      if (kit::Sin(xi) != old.old_sin || kit::Cos(xi) != old.old_cos) partings.push_back(old);
    }
  }
  return partings;
}

// The exact value lies within 2^-20 units of the midpoint between the two.
::testing::AssertionResult WithinAHair(kit::DoubleDouble exact, W one, W other) {
  const double unit = std::fabs(one.Value() - other.Value());
  const double midpoint = (one.Value() + other.Value()) / 2;
  const double off = std::fabs((exact.hi - midpoint) + exact.lo);
  if (one == other || off < 0x1p-20 * unit) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << (::testing::Message() << std::hexfloat << one.Value() << " and " << other.Value()
                                  << " with the exact value " << off / unit << " units off their midpoint");
}

void ExpectAHairApart(const Parting& p) {
  SCOPED_TRACE(::testing::Message() << std::hexfloat << p.x);
  EXPECT_TRUE(WithinAHair(kit::SineOf(p.x), kit::Sin(W(p.x)), p.old_sin));
  EXPECT_TRUE(WithinAHair(kit::CosineOf(p.x), kit::Cos(W(p.x)), p.old_cos));
}

std::vector<double> Padded(std::vector<double> x) {
  x.resize((x.size() + 3) / 4 * 4, 0.0);
  return x;
}

TEST(GeneratorSineArguments, TheSweepWritesWhatItDid) {
  if (!kit::lanes::Available()) GTEST_SKIP() << "the scan needs AVX2 and FMA";
  const Timeline& line = SharedTimeline();
  std::vector<double> x;
  for (const kit::Real6 t : line.time) x.push_back((A::TwentyPi() * W(t)).Value());
  EXPECT_TRUE(Partings(Padded(x)).empty()) << "a ten-hertz value of the time line changed";

  for (uint16_t step = 2; step <= 10998; ++step) {
    const W omega = AngularFrequency(step);
    x.clear();
    for (int i = 0; i < kToneSampleCount; ++i) x.push_back((omega * W(line.time[i])).Value());
    const std::vector<Parting> partings = Partings(Padded(x));
    if (partings.empty()) continue;
    ToneSamples plain, lanes;
    SynthesiseTone(step, plain);
    SynthesiseToneLanes(step, lanes);
    for (const Parting& p : partings) {
      ExpectAHairApart(p);
      const int i = int(std::find(x.begin(), x.end(), p.x) - x.begin());
      const int32_t old_sample = A::Round(W(line.ten_hertz[i]) + W(1024.0) * (p.old_sin + p.old_cos));
      EXPECT_EQ(plain[i], old_sample) << "step " << step << ", sample " << i;
      EXPECT_EQ(lanes[i], old_sample) << "step " << step << ", sample " << i;
    }
  }
}

}  // namespace
}  // namespace tone
#endif
