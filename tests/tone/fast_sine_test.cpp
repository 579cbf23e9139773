#include "tone/fast_sine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "kit/arith.h"

namespace tone {
namespace {

using kit::SoftReal;

void ExpectKitValues(SoftReal x) {
  const SineCosine fast = FastSineCosine(x);
  ASSERT_EQ(fast.sin, kit::Sin(x)) << std::hexfloat << x.Value();
  ASSERT_EQ(fast.cos, kit::Cos(x)) << std::hexfloat << x.Value();
}

// Every argument the synthesis gives at a few steps across the range.
TEST(FastSineCosine, SameAsTheKitOnTheSynthesisArguments) {
  using A = kit::SoftArith;
  for (unsigned step : {2u, 20u, 2001u, 7777u, 10998u}) {
    SCOPED_TRACE(step);
    const SoftReal omega = ((SoftReal(step) / SoftReal(2.0)) * SoftReal(2.0)) * A::Pi();
    SoftReal t(0.0);
    for (int i = 0; i < 22050; ++i) {
      ExpectKitValues(omega * t);
      t = t + A::TimeStep();
    }
  }
}

// Where the result is tiny or a rounding is close, the kit decides.
TEST(FastSineCosine, SameAsTheKitNearZerosAndAtRandom) {
  for (int k = -50000; k <= 50000; k += 7) {
    const SoftReal near_zero(kit::StoreExtended(k * 1.5707963267948966192313216916397514L));
    ExpectKitValues(near_zero);
  }
  std::mt19937_64 random(1234);
  std::uniform_real_distribution<double> any(-300000.0, 300000.0);
  for (int i = 0; i < 200000; ++i) ExpectKitValues(SoftReal(any(random)));
  for (double tiny : {0.0, 1e-30, -3e-12, 0x1p-128, 0.5, -0.78539816339744831}) ExpectKitValues(SoftReal(tiny));
}

}  // namespace
}  // namespace tone
