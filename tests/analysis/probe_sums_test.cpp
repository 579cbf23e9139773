// The vector probe sums round speculatively and redo a lane one by one only
// where its rounding is in doubt. These cases sit exactly where that doubt
// test argues: exact sums within a few units of 2^-64 of a Real6 midpoint,
// at and just below powers of two, in every binade the sums reach. Since a
// doubted lane takes the one-by-one step, that step is held to the integer
// model of each build's rounding as well.
#include "analysis/probe_sums.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/frame_engine.h"
#include "kit/arith.h"
#include "kit/vector_real6.h"
#include "tests/analysis/analysis_fixture.h"
#include "tests/kit/exact_real6_reference.h"

namespace analysis {
namespace {

using Int = __int128;

// One step sum := sum + x * c whose exact result is ±T × 2^scale, with x and
// sum chosen so that the product carries T's low bits and the sum cancels
// its high ones (|x c| about 2^k times the result), as a loud sample does
// against a small running sum.
struct Step {
  double x, c, sum;
};

Step StepTo(bool negative, Int target, int scale) {
  const Int unit39 = Int(1) << 39;
  const Int x_significand = unit39 + target % unit39;
  const Int sum_significand = x_significand - (target - x_significand) / unit39;
  const double sign = negative ? -1.0 : 1.0;
  // x c = X (2^39 + 1) 2^scale, sum = -M 2^39 2^scale, so x c + sum = T 2^scale.
  return {sign * std::ldexp(double(x_significand), scale + 39), 1.0 + 0x1p-39,
          -sign * std::ldexp(double(sum_significand), scale + 39)};
}

// The step as each build defines it: the software build rounds x c to a
// Real6 and then the sum; the hardware build evaluates x c + sum in extended
// precision and rounds once when it stores.
template <class A>
double ModelStep(const Step& step) {
  using kit_test::ExactFromDouble;
  if (A::kSoftware) {
    const double product = kit_test::ExactProduct(ExactFromDouble(step.x), ExactFromDouble(step.c)).value;
    return kit_test::ExactSum(ExactFromDouble(step.sum), ExactFromDouble(product)).value;
  }
  return kit_test::RoundExtended((long double)step.sum + (long double)step.x * step.c).value;
}

// A case in one lane over two rows: the first puts `sum` into the lane,
// the second adds x * c there.
struct LaneCase {
  Step step;
  size_t lane;
};

template <class A>
double OneByOneSum(const LaneCase& c) {
  const double windowed[2] = {1.0, c.step.x};
  double rows[2 * kSumLanes] = {};
  rows[c.lane] = c.step.sum;
  rows[kSumLanes + c.lane] = c.step.c;
  double sums[kSumLanes];
  ProbeSumsScalar<A>(windowed, rows, 2, sums);
  return sums[c.lane];
}

// The cases a group of frames at a time, frame f of the group taking case
// f, over rows that hold every case's sequence value in its lane, so each
// frame's x also meets the other cases' c: every lane of every frame against
// the one-by-one sums of that frame over the same rows. The first mismatch,
// or "".
template <class A>
std::string FirstGroupedMismatch(const std::vector<LaneCase>& cases, size_t frames) {
  for (size_t first = 0; first < cases.size(); first += frames) {
    const size_t count = std::min(frames, cases.size() - first);
    std::vector<double> windowed(2 * count), rows(2 * kSumLanes, 0.0), sums(count * kSumLanes);
    std::vector<const double*> windowed_of;
    std::vector<double*> sums_of;
    for (size_t f = 0; f < count; ++f) {
      const LaneCase& c = cases[first + f];
      windowed[2 * f] = 1.0;
      windowed[2 * f + 1] = c.step.x;
      rows[c.lane] = c.step.sum;
      rows[kSumLanes + c.lane] = c.step.c;
      windowed_of.push_back(&windowed[2 * f]);
      sums_of.push_back(&sums[f * kSumLanes]);
    }
    ProbeSumsVector<A>(windowed_of.data(), count, rows.data(), 2, sums_of.data());
    for (size_t f = 0; f < count; ++f) {
      double expected[kSumLanes];
      ProbeSumsScalar<A>(windowed_of[f], rows.data(), 2, expected);
      for (size_t k = 0; k < kSumLanes; ++k) {
        if (kit::BitsOf(sums_of[f][k]) == kit::BitsOf(expected[k])) continue;
        std::ostringstream text;
        text << "case " << first + f << " (frame " << f << " of " << count << "), lane " << k << ": want "
             << std::hexfloat << expected[k] << ", got " << sums_of[f][k];
        return text.str();
      }
    }
  }
  return "";
}

template <class A>
class ProbeSumsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kit::lanes::Available()) GTEST_SKIP() << "no AVX2 and FMA on this processor";
  }
};
TYPED_TEST_SUITE(ProbeSumsTest, Arithmetics, ArithmeticName);

// Four cases in consecutive lanes share a group, so that no two frames of a
// group use the same lane and each frame's lane is where its case is.
TYPED_TEST(ProbeSumsTest, VectorStepsEqualExactStepsAtEveryBoundary) {
  using A = TypeParam;
  std::vector<LaneCase> cases;
  std::vector<std::string> names;
  size_t lane = 0;
  for (int binade = -60; binade <= 30; ++binade) {
    for (int k : {1, 6, 9, 10, 11, 12, 14, 16, 20, 26}) {
      // Units of 2^(binade + k - 78): a Real6 unit is 2^(39 - k) of them
      // above 2^binade and half that below it.
      const Int power = Int(1) << (78 - k), unit_above = Int(1) << (39 - k), unit_below = unit_above / 2;
      const Int boundaries[] = {
          power,                                  // the sum rounds to a power of two
          power + unit_above / 2,                 // the first midpoint above it
          power + 3 * unit_above / 2,             //
          power - unit_below / 2,                 // the first midpoint below it, in the finer grid
          power - 3 * unit_below / 2,             //
          power + power / 2 + unit_above / 2,     // a midpoint inside the binade
          2 * power - unit_above / 2,             // the last midpoint under the next power
      };
      const Int per_2_64 = k <= 14 ? Int(1) << (14 - k) : Int(1);  // 2^-64 of the result, or the finest step
      for (Int boundary : boundaries) {
        for (Int offset : {Int(0), Int(1), Int(2), Int(3), Int(5), per_2_64, 2 * per_2_64, 3 * per_2_64,
                           4 * per_2_64, 8 * per_2_64, 64 * per_2_64, Int(3) << 11, Int(5) << 11, Int(7) << 11,
                           Int(3) << 12, Int(5) << 12, Int(7) << 12, Int(3) << 13, Int(1) << 20}) {
          for (Int signed_offset : {offset, -offset}) {
            for (bool negative : {false, true}) {
              lane = (lane + 1) % kSumCount;
              cases.push_back({StepTo(negative, boundary + signed_offset, binade + k - 78), lane});
              std::ostringstream name;
              name << "binade " << binade << ", k " << k << ", offset " << double(signed_offset)
                   << (negative ? ", negative" : "") << ", lane " << lane;
              names.push_back(name.str());
            }
          }
        }
      }
    }
  }
  // A Real6 sum and a small product that lands it a hair off a midpoint of
  // the sum's grid, further below the double's last place than a double
  // holds: the double sum is the midpoint itself and only its error tells
  // which way the exact sum rounds.
  for (int binade = -40; binade <= 30; binade += 5) {
    for (double significand : {1.0, 1.5, 2.0 - 0x1p-39}) {
      for (double hair : {0.0, 0x1p-39, -0x1p-39, 0x1p-30, -0x1p-30}) {
        for (double toward : {1.0, -1.0}) {
          for (bool negative : {false, true}) {
            const double sign = negative ? -1.0 : 1.0;
            const double sum = sign * std::ldexp(significand, binade);
            // Half a unit of the sum's grid, a quarter where the sum is the
            // power of two and the product points below it.
            const double half_unit = std::ldexp(significand == 1.0 && toward < 0 ? 0.5 : 1.0, binade - 40);
            lane = (lane + 1) % kSumCount;
            cases.push_back({{sign * toward * half_unit * (1.0 + hair), 1.0, sum}, lane});
            std::ostringstream name;
            name << "sum " << std::hexfloat << sum << ", product " << cases.back().step.x << ", lane " << lane;
            names.push_back(name.str());
          }
        }
      }
    }
  }
  for (size_t i = 0; i < cases.size(); ++i) ASSERT_EQ(OneByOneSum<A>(cases[i]), ModelStep<A>(cases[i].step)) << names[i];
  for (size_t frames = 1; frames <= kGroupFrames; ++frames) {
    EXPECT_EQ(FirstGroupedMismatch<A>(cases, frames), "") << frames << " frames a group";
  }
}

// Two loud samples whose first probe's cosine sum the hardware evaluation
// leaves at -(1 - 2^-40), while rounding its double sum would give -1.
// The software build's sums agree in both paths without such a case.
TYPED_TEST(ProbeSumsTest, FrameWhoseSumEndsJustBelowAPowerOfTwo) {
  using A = TypeParam;
  std::vector<int16_t> samples(kFrameSamples, 0);
  samples[7162] = 16026;
  samples[11303] = -23025;
  std::vector<kit::Real6> scratch(kFrameSamples);
  double by_vector[kSumLanes], one_by_one[kSumLanes];
  SharedFrameEngine<A>().ProbeSums(samples.data(), scratch.data(), by_vector);
  FrameEngine<A>(false).ProbeSums(samples.data(), scratch.data(), one_by_one);
  if (!A::kSoftware) {
    EXPECT_EQ(one_by_one[0], -(1 - 0x1p-40));
  }
  for (size_t lane = 0; lane < kSumCount; ++lane) EXPECT_EQ(by_vector[lane], one_by_one[lane]) << lane;
}

}  // namespace
}  // namespace analysis
