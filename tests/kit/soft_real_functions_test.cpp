// Sine, cosine and square root of the software arithmetic against the
// extended-precision functions.
#include <gtest/gtest.h>

#include <cmath>

#include "kit/arith.h"
#include "tests/kit/real6_test_support.h"
#include "tests/kit/runtime_error_expectation.h"
#include "tests/kit/test_random.h"

namespace kit_test {
namespace {

using kit::SoftReal;

// Correct to Real6 precision: nearest, except that within a hair of the
// midpoint either neighbour will do. The hair is far above the error of the
// extended reference.
constexpr long double kNearestUlps = 0.5L + 0x1p-20L;

// |got - exact| in units of the last place of a Real6 at the exact value.
long double UlpsOff(double got, long double exact) {
  if (exact == 0) return got == 0 ? 0 : HUGE_VALL;
  const long double ulp = std::ldexp(1.0L, std::ilogb(exact) - 39);
  return std::fabs(got - exact) / ulp;
}

SoftReal RandomReal6(TestRandom& random, int low_exponent, int high_exponent) {
  return StoredReal6(
      {random.Coin(), random.Significand(), random.Between(low_exponent, high_exponent)});
}

struct Function {
  const char* name;
  SoftReal (*soft)(SoftReal);
  long double (*extended)(long double);
};
const Function kSin = {"sin", kit::Sin, [](long double x) { return sinl(x); }};
const Function kCos = {"cos", kit::Cos, [](long double x) { return cosl(x); }};

::testing::AssertionResult IsNearest(const Function& f, SoftReal x) {
  const long double exact = f.extended(x.Value());
  const double got = f.soft(x).Value();
  if (UlpsOff(got, exact) <= kNearestUlps) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << std::hexfloat << f.name << "(" << x.Value() << ") = " << got << ", extended " << exact;
}

// Arguments from tiny ones up to the generator's phases of about 70,000
// radians, and the Real6 nearest multiples of pi/2, where one of the two is
// tiny and its last place is hardest to get right.
TEST(SoftRealFunctions, SineAndCosineAreNearest) {
#ifdef _WIN32
  GTEST_SKIP() << "the C library's sinl and cosl are the bare x87 instructions here: no yardstick";
#endif
  TestRandom random(0x5EED0005);
  for (const Function* f : {&kSin, &kCos}) {
    for (int trial = 0; trial < 100000; ++trial)
      ASSERT_TRUE(IsNearest(*f, RandomReal6(random, -40, 16)));
    for (int trial = 0; trial < 20000; ++trial) {
      const long double multiple = random.Between(-45000, 45000) * (kit::HardArith::Pi() / 2);
      ASSERT_TRUE(IsNearest(*f, kit::StoreExtended(multiple)));
    }
  }
}

TEST(SoftRealFunctions, SineAndCosineOfZero) {
  EXPECT_EQ(BitsOf(kit::Sin(SoftReal(0.0)).Value()), BitsOf(0.0));
  EXPECT_EQ(kit::Cos(SoftReal(0.0)).Value(), 1.0);
}

TEST(SoftRealFunctions, SquareRootIsNearestOverTheWholeRange) {
  TestRandom random(0x5EED0006);
  for (int trial = 0; trial < 200000; ++trial) {
    SoftReal x = kit::Abs(RandomReal6(random, -128, 126));
    ASSERT_LE(UlpsOff(kit::Sqrt(x).Value(), sqrtl(x.Value())), kNearestUlps)
        << std::hexfloat << "sqrt(" << x.Value() << ")";
  }
}

TEST(SoftRealFunctions, SquareRootOfExactSquaresIsExact) {
  TestRandom random(0x5EED0007);
  EXPECT_EQ(BitsOf(kit::Sqrt(SoftReal(0.0)).Value()), BitsOf(0.0));
  for (int trial = 0; trial < 10000; ++trial) {
    const double root =
        std::ldexp(static_cast<double>(random.Next() >> 44), random.Between(-63, 43));
    ASSERT_EQ(kit::Sqrt(SoftReal(root * root)).Value(), root) << std::hexfloat << root;
  }
}

TEST(SoftRealFunctionsDeathTest, SquareRootOfNegativeIsAnInvalidOperation) {
  ExpectRuntimeError([] { kit::Sqrt(SoftReal(-0x1p-128)); }, 207);
}

}  // namespace
}  // namespace kit_test
