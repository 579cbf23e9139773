#include "kit/real6.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "kit/arith.h"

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

TEST(Real6Encoding, ReferenceValuesAreNearestAndRoundTrip) {
  const long double pi = HardArith::Pi();
  const Encoding cases[] = {
      {"zero", 0.0L, {0, 0, 0, 0, 0, 0}},
      {"one", 1.0L, {129, 0, 0, 0, 0, 0}},
      {"time step", 1.0L / 11025.0L, {115, 144, 58, 198, 55, 62}},
      {"pi", pi, {130, 33, 162, 218, 15, 73}},
      {"two pi", 2 * pi, {131, 33, 162, 218, 15, 73}},
      {"twenty pi", 20 * pi, {134, 170, 74, 209, 83, 123}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Encode(StoreExtended(c.exact)), c.bytes);
    EXPECT_EQ(Encode(Real6::FromBytes(c.bytes.data())), c.bytes);
  }
}

TEST(Real6Encoding, ExponentByteZeroReadsAsZero) {
  const Bytes junk = {0, 255, 17, 3, 99, 0xFF};
  EXPECT_EQ(Real6::FromBytes(junk.data()).Value(), 0.0);
}

TEST(Real6Constants, StoredConstantsMatchTheirBytes) {
  EXPECT_EQ(Encode(PiReal6()), (Bytes{130, 33, 162, 218, 15, 73}));
  EXPECT_EQ(Encode(TimeStepReal6()), (Bytes{115, 144, 58, 198, 55, 62}));
}

TEST(Real6Round, HalvesFollowTheBuild) {
  struct Case {
    double value;
    int32_t hard, soft;
  } cases[] = {{2.5, 2, 3}, {3.5, 4, 4}, {12.5, 12, 13}, {-2.5, -2, -3}, {-3.5, -4, -4},
               {-12.5, -12, -13}, {0.4999, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(HardArith::Round(c.value), c.hard);
    EXPECT_EQ(SoftArith::Round(SoftReal(c.value)), c.soft);
  }
}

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

}  // namespace
}  // namespace kit
