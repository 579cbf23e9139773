// The four-lane Real6 rounding against the integer model of exact rounding,
// lane by lane and bit for bit, where results are clear of underflow and
// overflow (the lanes' callers see to that).
#include "kit/vector_real6.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "kit/real6.h"
#include "tests/kit/exact_real6_reference.h"
#include "tests/kit/random_pairs.h"
#include "tests/kit/real6_test_support.h"

namespace kit_test {
namespace {

struct LaneOperation {
  const char* symbol;
  Rounded (*model)(ExactReal6, ExactReal6);
  __m256d (*apply)(__m256d, __m256d);
};
VSA_AVX2 __m256d LaneSum(__m256d x, __m256d y) { return kit::lanes::RoundedSum(x, y); }
VSA_AVX2 __m256d LaneProduct(__m256d x, __m256d y) { return kit::lanes::RoundedProduct(x, y); }
const LaneOperation kSum = {"+", ExactSum, LaneSum};
const LaneOperation kProduct = {"*", ExactProduct, LaneProduct};

bool InLaneRange(Rounded r) { return !r.overflow && r.value != 0.0; }

// Runs the cases four at a time, each case in a different lane on each
// pass, and reports the first lane result that differs from the model.
VSA_AVX2 std::string FirstMismatch(const LaneOperation& op, const std::vector<Pair>& pairs) {
  for (size_t start = 0; start + 4 <= pairs.size(); ++start) {
    alignas(32) double x[4], y[4], got[4];
    for (int lane = 0; lane < 4; ++lane) {
      x[lane] = StoredReal6(pairs[start + lane].a).Value();
      y[lane] = StoredReal6(pairs[start + lane].b).Value();
    }
    _mm256_store_pd(got, op.apply(_mm256_load_pd(x), _mm256_load_pd(y)));
    for (int lane = 0; lane < 4; ++lane) {
      const Pair& p = pairs[start + lane];
      const Rounded want = op.model(p.a, p.b);
      if (BitsOf(got[lane]) == BitsOf(want.value)) continue;
      std::ostringstream text;
      text << std::hexfloat << x[lane] << ' ' << op.symbol << ' ' << y[lane] << ": want " << want.value
           << ", got " << got[lane];
      return text.str();
    }
  }
  return "";
}

std::vector<Pair> PairsInRange(const LaneOperation& op, const std::vector<Pair>& candidates) {
  std::vector<Pair> kept;
  for (const Pair& p : candidates)
    if (InLaneRange(op.model(p.a, p.b))) kept.push_back(p);
  return kept;
}

// Operands whose exact sum or product lies on a Real6 midpoint, a hair off
// it, at a power of two or just below one, in every binade.
std::vector<Pair> BoundaryPairs() {
  struct Shape {
    double x, y;
  };
  const Shape sums[] = {
      {1.0, 0x1p-40},  {1.0, 0x1p-40 - 0x1p-79},  {1.0, 0x1p-40 + 0x1p-79},  {1.5, 0x1p-40},
      {1.0, -0x1p-41}, {1.0, -0x1p-41 - 0x1p-80}, {1.0, -0x1p-41 + 0x1p-80}, {1.0, -3 * 0x1p-41},
      {0x1p39, 1.5},   {0x1p39, -0.5},            {1.0 - 0x1p-40, 0x1p-41},  {0x1.fffffffffep0, 0x1p-39},
  };
  const Shape products[] = {
      {0x1p39 + 3, 3.0},                     // an exact half
      {0x1p39 + 1, 0x1p39 + 1},              // a hair above a half
      {0x1p39 - 1, 0x1p39 + 1},              // just below a power of two
      {1.0 + 0x1p-39, 1.0 - 0x1p-39},        // a hair below one
      {0x1.fffffffffep0, 0x1.fffffffffep0},  // just below four
      {1.0 + 0x1p-20, 1.0 + 0x1p-20},        // a half in the finer grid
  };
  std::vector<Pair> pairs;
  const auto add = [&pairs](double x, double y) {
    const auto real6 = [](double v) { return std::fabs(v) >= 0x1p-128 && std::fabs(v) < 0x1p127; };
    if (real6(x) && real6(y)) pairs.push_back({ExactFromDouble(x), ExactFromDouble(y)});
  };
  for (int e = -128; e <= 126; ++e) {
    for (double sign : {1.0, -1.0}) {
      for (const Shape& s : sums) add(sign * std::ldexp(s.x, e), sign * std::ldexp(s.y, e));
      for (const Shape& s : products) add(sign * std::ldexp(s.x, e / 2), std::ldexp(s.y, e - e / 2));
    }
  }
  return pairs;
}

class VectorReal6Test : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kit::lanes::Available()) GTEST_SKIP() << "no AVX2 and FMA on this processor";
  }
};

TEST_F(VectorReal6Test, SumsAndProductsRoundLikeTheIntegerModel) {
  TestRandom random(0x5EED0002);
  std::vector<Pair> random_pairs(400000);
  for (Pair& p : random_pairs) p = RandomPair(random);
  for (const LaneOperation* op : {&kSum, &kProduct}) {
    SCOPED_TRACE(op->symbol);
    EXPECT_EQ(FirstMismatch(*op, PairsInRange(*op, BoundaryPairs())), "");
    EXPECT_EQ(FirstMismatch(*op, PairsInRange(*op, random_pairs)), "");
  }
}

// hi + lo with hi on a midpoint, on a power of two and off both, lo towards
// and against hi: the lanes agree with the one scalar rounding function.
VSA_AVX2 void ExpectLanesRoundLikeTheScalar(double hi, double lo) {
  alignas(32) double got[4];
  const double his[4] = {hi, -hi, hi, -hi}, los[4] = {lo, -lo, -lo, lo};
  _mm256_store_pd(got, kit::lanes::RoundToReal6(_mm256_loadu_pd(his), _mm256_loadu_pd(los)));
  for (int lane = 0; lane < 4; ++lane)
    EXPECT_EQ(BitsOf(got[lane]), BitsOf(kit::RoundToReal6(his[lane], los[lane]).Value()))
        << std::hexfloat << his[lane] << " + " << los[lane];
}

TEST_F(VectorReal6Test, PairRoundingEqualsTheScalarRounding) {
  for (int e = -120; e <= 120; ++e) {
    for (double hi : {1.0 + 0x1p-40, 1.0 + 3 * 0x1p-40, 1.0, 1.0 - 0x1p-41, 1.0 - 0x1p-53, 1.5 + 0x1p-52}) {
      for (double lo : {0.0, 0x1p-60, 0x1p-54, 0x1p-100})
        ExpectLanesRoundLikeTheScalar(std::ldexp(hi, e), std::ldexp(lo, e));
    }
  }
}

// The grid questions the fast paths ask, four lanes at a time against the
// scalar answers, for every dropped-bit pattern from 8 units below the
// midpoint to 8 above it and across the wrap at a Real6 value, in every
// binade and both signs. The midpoint itself must count as doubtful.
VSA_AVX2 void ExpectGridLanesAnswerLikeTheScalar(double x) {
  alignas(32) double near[4], at[4];
  const __m256d v = _mm256_set1_pd(x);
  _mm256_store_pd(near, kit::lanes::WithinDoubtOfMidpoint(v));
  _mm256_store_pd(at, kit::lanes::AtMidpoint(v));
  EXPECT_EQ(BitsOf(near[0]) != 0, kit::WithinDoubtOfMidpoint(x)) << std::hexfloat << x;
  EXPECT_EQ(BitsOf(at[0]) != 0, kit::UnitsFromMidpoint(x) == 0) << std::hexfloat << x;
}

TEST_F(VectorReal6Test, GridLanesAnswerLikeTheScalar) {
  for (int e = -128; e <= 126; ++e) {
    const uint64_t real6 = BitsOf(std::ldexp(1.0 + 0x1p-39, e));
    for (int64_t units = -8; units <= 8; ++units) {
      for (uint64_t base : {real6 + kit::kHalfDropped, real6}) {
        const double x = kit::DoubleOfBits(base + static_cast<uint64_t>(units));
        ExpectGridLanesAnswerLikeTheScalar(x);
        ExpectGridLanesAnswerLikeTheScalar(-x);
      }
    }
  }
  EXPECT_TRUE(kit::WithinDoubtOfMidpoint(1.0 + 0x1p-40));
  EXPECT_TRUE(kit::WithinDoubtOfMidpoint(1.0 + 0x1p-40 + kit::kDoubtUnits * 0x1p-52));
  EXPECT_FALSE(kit::WithinDoubtOfMidpoint(1.0 + 0x1p-40 - (kit::kDoubtUnits + 1) * 0x1p-52));
  EXPECT_FALSE(kit::WithinDoubtOfMidpoint(1.0));
}

}  // namespace
}  // namespace kit_test
