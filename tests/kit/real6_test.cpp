/*
 * Checks how Real6 values are stored in six bytes and how HardArith and SoftArith round to 32-bit
 * integers. The encoding tests read bytes with FromBytes and write them back through Encode, with
 * fixed bytes or the model's ReferenceBytes as the standard, so that a mistake shared by reading
 * and writing still shows. The rounding tests give both kinds of arithmetic values on and around
 * ties and at the ends of the int32_t range, where their answers can differ.
 */
#include "kit/real6.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>

#include "kit/arith.h"
#include "tests/kit/exact_real6_reference.h"
#include "tests/kit/runtime_error_expectation.h"
#include "tests/kit/test_random.h"

namespace kit {
namespace {

using Bytes = std::array<uint8_t, 6>;

Bytes Encode(Real6 r) {
  Bytes b;
  r.ToBytes(b.data());
  return b;
}

struct Encoding {
  const char* name;
  long double exact;
  Bytes bytes;
};

// Each reference encoding is the Real6 nearest the exact value, clear of the
// midpoint by far more than the extended value's own error, and reads back.
TEST(Real6Encoding, ReferenceValuesAreNearestAndRoundTrip) {
  const long double pi = HardArith::Pi();
  // Byte 0 is the binary exponent plus 129, so 1.0 starts with 129. The top bit of byte 5 is the
  // sign: pi ends in 73, minus pi in 73 + 128 = 201. Doubling pi changes only byte 0, from 130 to
  // 131.
  const Encoding cases[] = {
      {"zero", 0.0L, {0, 0, 0, 0, 0, 0}},
      {"one", 1.0L, {129, 0, 0, 0, 0, 0}},
      {"time step", 1.0L / 11025.0L, {115, 144, 58, 198, 55, 62}},
      {"pi", pi, {130, 33, 162, 218, 15, 73}},
      {"two pi", 2 * pi, {131, 33, 162, 218, 15, 73}},
      {"twenty pi", 20 * pi, {134, 170, 74, 209, 83, 123}},
      {"minus one", -1.0L, {129, 0, 0, 0, 0, 128}},
      {"minus pi", -pi, {130, 33, 162, 218, 15, 201}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Encode(StoreExtended(c.exact)), c.bytes);
    const Real6 decoded = Real6::FromBytes(c.bytes.data());
    EXPECT_EQ(Encode(decoded), c.bytes);
    Bytes model;
    kit_test::ReferenceBytes(kit_test::ExactFromDouble(decoded.Value()), model.data());
    EXPECT_EQ(model, c.bytes);
    // Zero has no binary exponent from which to work out a unit.
    if (c.exact == 0) continue;
    // The unit of the last of 39 fraction bits: for pi, ilogb gives 1, so it is 2^-38.
    const long double ulp = std::ldexp(1.0L, std::ilogb(decoded.Value()) - 39);
    EXPECT_LT(std::fabs(c.exact - decoded.Value()), ulp / 2 * (1 - 0x1p-16L));
  }
}

TEST(Real6Encoding, ExponentByteZeroReadsAsZero) {
  kit_test::TestRandom random(0x5EED0003);
  for (int trial = 0; trial < 1000; ++trial) {
    // Bytes 1 to 5 stay random, sign bit included, and must not matter: even a set sign bit reads
    // as +0 and is written back as six zeros.
    Bytes junk;
    for (uint8_t& b : junk) b = static_cast<uint8_t>(random.Next());
    junk[0] = 0;
    const Real6 r = Real6::FromBytes(junk.data());
    ASSERT_EQ(r.Value(), 0.0);
    ASSERT_FALSE(std::signbit(r.Value()));
    ASSERT_EQ(Encode(r), (Bytes{0, 0, 0, 0, 0, 0}));
  }
}

// Bytes -> Real6 -> bytes for every exponent byte and both signs, the value
// being (1 + fraction / 2^39) * 2^(e - 129).
TEST(Real6Encoding, EveryExponentByteRoundTrips) {
  kit_test::TestRandom random(0x5EED0004);
  for (int exponent = 1; exponent <= 255; ++exponent) {
    for (int trial = 0; trial < 64; ++trial) {
      // Keeps the top 39 of the 64 random bits, the width of the fraction.
      uint64_t fraction = random.Next() >> 25;
      if (trial == 0) fraction = 0;
      // The largest fraction, just below the next power of two; trial 1 is odd, so it is tested as
      // a negative value.
      if (trial == 1) fraction = (uint64_t(1) << 39) - 1;
      const bool negative = trial % 2 == 1;
      const uint64_t significand = fraction | (uint64_t(1) << 39);
      Bytes bytes;
      kit_test::ReferenceBytes({negative, significand, exponent - 129}, bytes.data());
      const Real6 r = Real6::FromBytes(bytes.data());
      // Exact, since a double holds the 40-bit significand without rounding. Exponent byte 130
      // with fraction 0 gives 2^39 * 2^(1 - 39) = 2.
      const double magnitude = std::ldexp(static_cast<double>(significand), exponent - 129 - 39);
      ASSERT_EQ(r.Value(), negative ? -magnitude : magnitude) << "exponent byte " << exponent;
      ASSERT_EQ(Encode(r), bytes) << "exponent byte " << exponent;
    }
  }
}

TEST(Real6Constants, StoredConstantsMatchTheirBytes) {
  EXPECT_EQ(Encode(PiReal6()), (Bytes{130, 33, 162, 218, 15, 73}));
  EXPECT_EQ(Encode(TwoPiReal6()), (Bytes{131, 33, 162, 218, 15, 73}));
  EXPECT_EQ(Encode(TwentyPiReal6()), (Bytes{134, 170, 74, 209, 83, 123}));
  EXPECT_EQ(Encode(TimeStepReal6()), (Bytes{115, 144, 58, 198, 55, 62}));
}

// On a tie, HardArith goes to the even neighbour and SoftArith away from zero: 2.5 gives 2 and 3,
// -0.5 gives 0 and -1. For 3.5 both rules give 4.
TEST(Real6Round, HalvesFollowTheBuild) {
  struct Case {
    double value;
    int32_t hard, soft;
  } cases[] = {{2.5, 2, 3},        {3.5, 4, 4},         {12.5, 12, 13},
               {-2.5, -2, -3},     {-3.5, -4, -4},      {-12.5, -12, -13},
               {0.4999, 0, 0},     {-0.5, 0, -1},       {2147483646.5, 2147483646, 2147483647},
               {-2147483647.5, -2147483648, -2147483648}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(HardArith::Round(c.value), c.hard);
    EXPECT_EQ(SoftArith::Round(SoftReal(c.value)), c.soft);
  }
}

// Where the tie rule carries a value just past the 32-bit range, only that
// build fails; the hardware build rounds its extended value, not a Real6.
TEST(Real6RoundDeathTest, BeyondThirtyTwoBitsIsAnInvalidOperation) {
  // The even neighbour of this tie is -2147483648, which still fits; SoftArith goes to -2147483649
  // and fails on the same value below.
  EXPECT_EQ(HardArith::Round(-2147483648.5L), INT32_MIN);
  EXPECT_EQ(HardArith::Round(2147483647.25L), INT32_MAX);
  EXPECT_EQ(SoftArith::Round(SoftReal(2147483647.25)), INT32_MAX);
  // Here the even neighbour is 2147483648, one past INT32_MAX.
  kit_test::ExpectRuntimeError([] { HardArith::Round(2147483647.5L); }, 207);
  kit_test::ExpectRuntimeError([] { HardArith::Round(-2147483649.0L); }, 207);
  kit_test::ExpectRuntimeError([] { HardArith::Round(1e300L); }, 207);
  kit_test::ExpectRuntimeError([] { SoftArith::Round(SoftReal(-2147483648.5)); }, 207);
  kit_test::ExpectRuntimeError([] { SoftArith::Round(SoftReal(2147483648.0)); }, 207);
  kit_test::ExpectRuntimeError([] { SoftArith::Round(SoftReal(0x1p126)); }, 207);
}

}  // namespace
}  // namespace kit
