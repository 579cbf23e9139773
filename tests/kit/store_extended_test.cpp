// The store of the hardware build: an x87 extended value rounded to a Real6.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kit/soft_real.h"
#include "tests/kit/exact_real6_reference.h"
#include "tests/kit/real6_test_support.h"
#include "tests/kit/runtime_error_expectation.h"
#include "tests/kit/test_random.h"

namespace kit_test {
namespace {

using kit::SoftReal;
using kit::StoreExtended;

TEST(Real6Store, ExactHalfGoesToLargerMagnitude) {
  const long double one_ulp = 0x1p-39L;
  EXPECT_EQ(StoreExtended(1.0L + one_ulp / 2).Value(), 1.0 + 0x1p-39);
  EXPECT_EQ(StoreExtended(-1.0L - one_ulp / 2).Value(), -1.0 - 0x1p-39);
  EXPECT_EQ(StoreExtended(1.0L + one_ulp / 2 - 0x1p-63L).Value(), 1.0);
  const SoftReal sum = SoftReal(1.0) + SoftReal(0x1p-40);
  EXPECT_EQ(sum.Value(), 1.0 + 0x1p-39);
}

TEST(Real6Store, SoftSumBelowHalfIsNotDoubleRounded) {
  // 1 + (2^-40 - 2^-79) lies just below the half: extended precision would
  // round it up to the half and the store away from zero; one rounding gives 1.
  const SoftReal almost_half = SoftReal(0x1p-40 - 0x1p-79);
  EXPECT_EQ((SoftReal(1.0) + almost_half).Value(), 1.0);
  EXPECT_EQ(StoreExtended(1.0L + (0x1p-40L - 0x1p-79L)).Value(), 1.0 + 0x1p-39);
}

// The low 24 of the 64 significand bits decide the rounding. Around the half
// (0x800000) are the patterns that a store through a double (53 bits, ties to
// even) would round twice: 0x7FFC00 becomes the half, 0x7FFFFF too, 0x800400
// falls back onto it.
constexpr uint32_t kLowPatterns[] = {
    0x000000, 0x000001, 0x0003FF, 0x000400, 0x0007FF, 0x000800, 0x7FF800, 0x7FFBFF, 0x7FFC00,
    0x7FFFFF, 0x800000, 0x800001, 0x8003FF, 0x800400, 0x800401, 0xFFFBFF, 0xFFFC00, 0xFFFFFF,
};

TEST(Real6Store, FullSignificandIsRoundedOnce) {
  TestRandom random(0x5EED0002);
  for (int exponent = -131; exponent <= 126; ++exponent) {
    for (const uint32_t low : kLowPatterns) {
      for (int trial = 0; trial < 8; ++trial) {
        // The all-ones top exercises the carry into the exponent.
        const uint64_t top = trial == 0 ? (uint64_t(1) << 40) - 1 : random.Significand();
        const uint64_t significand = (top << 24) | low;
        const bool negative = random.Coin();
        const Rounded want = RoundExact(negative, significand, exponent - 63);
        if (want.overflow) continue;  // see the death test
        const long double x = std::ldexp(static_cast<long double>(significand), exponent - 63);
        const double got = StoreExtended(negative ? -x : x).Value();
        ASSERT_EQ(BitsOf(got), BitsOf(want.value))
            << std::hexfloat << "significand " << std::hex << significand << std::dec
            << " exponent " << exponent << " negative " << negative;
      }
    }
  }
}

// A magnitude below 2^-128 is stored as 0 (also where rounding would reach
// 2^-128, and for values a double cannot even hold); the extremes survive.
TEST(Real6Store, TinyAndLargestMagnitudes) {
  struct Case {
    long double x;
    double stored;
  } cases[] = {
      {0x1p-128L, 0x1p-128},
      {-0x1p-128L * (1 + 0x1p-63L), -0x1p-128},
      {0x1p-128L * (1 - 0x1p-64L), 0.0},
      {-0x1p-128L * (1 - 0x1p-41L), 0.0},
      {0x1p-129L, 0.0},
      {-0x1p-1050L, 0.0},
      {0x1p-2000L, 0.0},
      {0x1p127L - 0x1p87L, 0x1p127 - 0x1p87},
      {-(0x1p127L - 0x1p86L - 0x1p63L), -(0x1p127 - 0x1p87)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.x));
    EXPECT_EQ(BitsOf(StoreExtended(c.x).Value()), BitsOf(c.stored));
  }
}

TEST(Real6StoreDeathTest, TooLargeOrInvalidEndsTheProgram) {
  constexpr long double kInfinity = std::numeric_limits<long double>::infinity();
  struct Case {
    const char* name;
    long double x;
    int code;
  } cases[] = {
      {"half above largest", 0x1p127L - 0x1p86L, 205},
      {"2^127", 0x1p127L, 205},
      {"-2^127", -0x1p127L, 205},
      {"beyond double range", 0x1p16000L, 205},
      {"infinity", kInfinity, 205},
      {"-infinity", -kInfinity, 205},
      {"not a number", std::numeric_limits<long double>::quiet_NaN(), 207},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRuntimeError([&c] { StoreExtended(c.x); }, c.code);
  }
}

}  // namespace
}  // namespace kit_test
