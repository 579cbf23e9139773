#include "tone/sine_lanes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "tone/tone_synthesis.h"
#include "kit/arith.h"
#include "kit/vector_real6.h"

namespace tone {
namespace {

using kit::SoftReal;

// The arguments in blocks of 64, as the synthesis hands them over.
VSA_AVX2 void Real6Lanes(const std::vector<double>& x, std::vector<double>& sin, std::vector<double>& cos) {
  sin.assign(x.size(), 0.0);
  cos.assign(x.size(), 0.0);
  for (size_t i = 0; i < x.size(); i += 64) lanes::SineCosineReal6(&x[i], 64, &sin[i], &cos[i]);
}

std::vector<double> Padded(std::vector<double> x) {
  x.resize((x.size() + 63) / 64 * 64, 0.0);
  return x;
}

// How many of the arguments' sines and cosines differ from the kit's.
int DifferingFromTheKit(const std::vector<double>& arguments) {
  const std::vector<double> x = Padded(arguments);
  std::vector<double> sin, cos;
  Real6Lanes(x, sin, cos);
  int differing = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    const SoftReal xi(x[i]);
    differing += sin[i] != kit::Sin(xi).Value();
    differing += cos[i] != kit::Cos(xi).Value();
  }
  return differing;
}

std::vector<double> SynthesisArguments(uint16_t step) {
  using A = kit::SoftArith;
  const SoftReal omega = AngularFrequency(step);
  std::vector<double> x;
  SoftReal t(0.0);
  for (int i = 0; i < kToneSampleCount; ++i) {
    x.push_back((omega * t).Value());
    t = t + A::TimeStep();
  }
  return x;
}

// The Real6 values nearest to k π/2, where sine or cosine is tiny.
std::vector<double> NearZeros(int from, int to, int stride) {
  std::vector<double> x;
  for (int k = from; k <= to; k += stride) {
    x.push_back(kit::StoreExtended(k * 1.5707963267948966192313216916397514L).Value());
  }
  return x;
}

class SineLanes : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kit::lanes::Available()) GTEST_SKIP() << "no AVX2 and FMA on this processor";
  }
};

TEST_F(SineLanes, SameAsTheKitOnTheSynthesisArguments) {
  for (uint16_t step : {2, 20, 2001, 7777, 10998}) {
    SCOPED_TRACE(step);
    EXPECT_EQ(DifferingFromTheKit(SynthesisArguments(step)), 0);
  }
}

// Where the results are tiny, the arguments beyond the reduction's range or
// anywhere at random.
TEST_F(SineLanes, SameAsTheKitNearZerosBeyondTheRangeAndAtRandom) {
  std::vector<double> x = NearZeros(-200000, 200000, 3);
  for (double edge : {0x1p17, -0x1p17, 0x1.0000000002p17, 0x1.fffffffffep16, 1e30}) x.push_back(edge);
  for (double tiny : {0.0, 1e-30, -3e-12, 0x1p-128, 0.5, -0.78539816339744831}) {
    x.push_back(SoftReal(tiny).Value());
  }
  std::mt19937_64 random(1234);
  std::uniform_real_distribution<double> any(-300000.0, 300000.0);
  for (int i = 0; i < 200000; ++i) x.push_back(SoftReal(any(random)).Value());
  EXPECT_EQ(DifferingFromTheKit(x), 0);
}

// Units in the last place of `d` by which it misses the extended value.
double UnitsOff(double d, long double exact) {
  const double unit = std::nextafter(std::fabs(d), INFINITY) - std::fabs(d);
  return static_cast<double>(std::fabs(static_cast<long double>(d) - exact) / unit);
}

// The doubles miss the true values by less than one unit, well inside the
// kDoubtUnits + 1 that the doubt rule allows for.
TEST_F(SineLanes, DoublesWithinOneUnit) {
#ifdef _WIN32
  GTEST_SKIP() << "the C library's sinl and cosl are the bare x87 instructions here: no yardstick";
#endif
  std::vector<double> x = SynthesisArguments(10998);
  const std::vector<double> low = SynthesisArguments(3);
  x.insert(x.end(), low.begin(), low.end());
  std::mt19937_64 random(99);
  std::uniform_real_distribution<double> any(-lanes::kLargestReduced, lanes::kLargestReduced);
  for (int i = 0; i < 200000; ++i) x.push_back(SoftReal(any(random)).Value());
  const std::vector<double> near_zeros = NearZeros(1, 80000, 7);
  x.insert(x.end(), near_zeros.begin(), near_zeros.end());
  x = Padded(x);
  double worst = 0.0;
  for (size_t i = 0; i < x.size(); i += 4) {
    double sin[4], cos[4];
    lanes::DoubleSineCosine(&x[i], sin, cos);
    for (int l = 0; l < 4; ++l) {
      worst = std::max(worst, UnitsOff(sin[l], sinl(x[i + l])));
      worst = std::max(worst, UnitsOff(cos[l], cosl(x[i + l])));
    }
  }
  EXPECT_LT(worst, 1.0);
}

}  // namespace
}  // namespace tone
