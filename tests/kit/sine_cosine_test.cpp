// The kit's sine and cosine against values computed to 400 bits, and, where
// the C library is glibc's, against its extended functions.
#include "kit/sine_cosine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kit/nearest_sine.h"
#include "kit/soft_real.h"
#include "tests/kit/real6_test_support.h"
#include "tests/kit/test_random.h"

namespace kit_test {
namespace {

// One argument with its sine and cosine, rounded to the 64-bit significand of an extended, so the
// test can compare for equality with no tolerance. A row may stop after cos; the default
// initializers then leave both Real6 results at 0. The digits can be checked by eye: x =
// 0xc90fdaa22168c234p-63 is pi/2 cut off after 64 bits, and its cosine, 0xc4c6628b80dc1cd1p-127,
// is the next 64 bits of pi/2.
struct Reference {
  long double x, sin, cos;
  // A pair of zeros can serve as the mark because no argument has sine and cosine both 0: their
  // squares add up to 1. A real pair is rounded to 40 bits: the sine 0xfffffffffdb1a506p-64 has
  // 0xb1a506 beyond the 40th bit, more than half of 0x1000000, so its Real6 is 0xfffffffffep-40.
  double real6_sin = 0, real6_cos = 0;  // both 0 where x is no Real6
};

// Arguments next to multiples of pi/2 (among them the Real6 values below
// 2^17 nearest to one), at the edges of the reduction and of the tiny range,
// and far out; from tests/kit/sine_cosine_reference.py.
const Reference kReferences[] = {
    {0xc90fdaa22168c234p-63L, 0x8000000000000000p-63L, 0xc4c6628b80dc1cd1p-127L},
    {0xc90fdaa22168c235p-63L, 0x8000000000000000p-63L, -0xece675d1fc8f8cbbp-129L},
    {0xc90fdaa22168c236p-63L, 0x8000000000000000p-63L, -0x9d9cceba3f91f197p-126L},
    {0xc90fdaa220000000p-63L, 0x8000000000000000p-63L, 0xb4611a62633145c0p-102L, 0x8000000000p-39, 0xb4611a6263p-78},
    {0xc90fdaa221000000p-63L, 0x8000000000000000p-63L, 0xd18469898cc51702p-104L, 0x8000000000p-39, 0xd18469898dp-80},
    {0xc90fdaa222000000p-63L, 0x8000000000000000p-63L, -0x973dcb3b399d747fp-103L, 0x8000000000p-39, -0x973dcb3b3ap-79},
    {0xc90fdaa22168c234p-62L, 0xc4c6628b80dc1cd1p-126L, -0x8000000000000000p-63L},
    {0xc90fdaa22168c235p-62L, -0xece675d1fc8f8cbbp-128L, -0x8000000000000000p-63L},
    {0xc90fdaa22168c236p-62L, -0x9d9cceba3f91f197p-125L, -0x8000000000000000p-63L},
    {0xc90fdaa220000000p-62L, 0xb4611a62633145c0p-101L, -0x8000000000000000p-63L, 0xb4611a6263p-77, -0x8000000000p-39},
    {0xc90fdaa221000000p-62L, 0xd18469898cc51702p-103L, -0x8000000000000000p-63L, 0xd18469898dp-79, -0x8000000000p-39},
    {0xc90fdaa222000000p-62L, -0x973dcb3b399d747fp-102L, -0x8000000000000000p-63L, -0x973dcb3b3ap-78, -0x8000000000p-39},
    {0x96cbe3f9990e91a7p-61L, -0x8000000000000000p-63L, -0x9394c9e8a0a5159dp-125L},
    {0x96cbe3f9990e91a8p-61L, -0x8000000000000000p-63L, 0xd8d66c2ebeb5d4c6p-126L},
    {0x96cbe3f9990e91a9p-61L, -0x8000000000000000p-63L, 0xb6359b0bafad7532p-124L},
    {0x96cbe3f998000000p-61L, -0x8000000000000000p-63L, -0x8748d3c9ca64f450p-100L, -0x8000000000p-39, -0x8748d3c9cap-76},
    {0x96cbe3f999000000p-61L, -0x8000000000000000p-63L, -0xe91a79394c9e8a0ap-105L, -0x8000000000p-39, -0xe91a79394dp-81},
    {0x96cbe3f99a000000p-61L, -0x8000000000000000p-63L, 0xf16e586c6b36175fp-101L, -0x8000000000p-39, 0xf16e586c6bp-77},
    {0xc90fdaa22168c234p-61L, -0xc4c6628b80dc1cd1p-125L, 0x8000000000000000p-63L},
    {0xc90fdaa22168c235p-61L, 0xece675d1fc8f8cbbp-127L, 0x8000000000000000p-63L},
    {0xc90fdaa22168c236p-61L, 0x9d9cceba3f91f197p-124L, 0x8000000000000000p-63L},
    {0xc90fdaa220000000p-61L, -0xb4611a62633145c0p-100L, 0x8000000000000000p-63L, -0xb4611a6263p-76, 0x8000000000p-39},
    {0xc90fdaa221000000p-61L, -0xd18469898cc51702p-102L, 0x8000000000000000p-63L, -0xd18469898dp-78, 0x8000000000p-39},
    {0xc90fdaa222000000p-61L, 0x973dcb3b399d747fp-101L, 0x8000000000000000p-63L, 0x973dcb3b3ap-77, 0x8000000000p-39},
    {0xafeddf4ddd3ba9edp-60L, -0x8000000000000000p-63L, -0x9616cb1d08604c9cp-123L},
    {0xafeddf4ddd3ba9eep-60L, -0x8000000000000000p-63L, -0xb0b658e8430264dcp-126L},
    {0xafeddf4ddd3ba9efp-60L, -0x8000000000000000p-63L, 0xd3d269c5ef3f66c9p-124L},
    {0xafeddf4ddc000000p-60L, -0x8000000000000000p-63L, -0x9dd4f71616cb1d08p-99L, -0x8000000000p-39, -0x9dd4f71617p-75},
    {0xafeddf4ddd000000p-60L, -0x8000000000000000p-63L, -0xeea7b8b0b658e843p-102L, -0x8000000000p-39, -0xeea7b8b0b6p-78},
    {0xafeddf4dde000000p-60L, -0x8000000000000000p-63L, 0xc45611d3d269c5efp-100L, -0x8000000000p-39, 0xc45611d3d2p-76},
    {0x9d1462ceaa19d7b8p-56L, -0x9cdd7e7e7e55fb42p-119L, 0x8000000000000000p-63L},
    {0x9d1462ceaa19d7b9p-56L, -0xe6ebf3f3f2afda0ep-122L, 0x8000000000000000p-63L},
    {0x9d1462ceaa19d7bap-56L, 0xc64503030354097dp-120L, 0x8000000000000000p-63L},
    {0x9d1462cea9000000p-56L, -0x8cebdc9cdd7e7e7ep-95L, 0xffffffffffffffffp-64L, -0x8cebdc9cddp-71, 0x8000000000p-39},
    {0x9d1462ceaa000000p-56L, -0xcebdc9cdd7e7e7e5p-99L, 0x8000000000000000p-63L, -0xcebdc9cdd8p-75, 0x8000000000p-39},
    {0x9d1462ceab000000p-56L, 0xe62846c645030303p-96L, 0x8000000000000000p-63L, 0xe62846c645p-72, 0x8000000000p-39},
    {0xc4597b8254a04da7p-53L, -0x8829bc3c3bd6f424p-117L, 0x8000000000000000p-63L},
    {0xc4597b8254a04da8p-53L, 0xefac8787885217b7p-118L, 0x8000000000000000p-63L},
    {0xc4597b8254a04da9p-53L, 0xbbeb21e1e21485eep-116L, 0x8000000000000000p-63L},
    {0xc4597b8254000000p-53L, -0xa04da78829bc3c39p-93L, 0xfffffffffffffff3p-64L, -0xa04da7882ap-69, 0x8000000000p-39},
    {0xc4597b8255000000p-53L, 0xbf64b0efac878787p-94L, 0xfffffffffffffffcp-64L, 0xbf64b0efadp-70, 0x8000000000p-39},
    {0xc4597b8256000000p-53L, 0xafd92c3beb21e1d4p-92L, 0xffffffffffffffc4p-64L, 0xafd92c3bebp-68, 0x8000000000p-39},
    {0x87a33cfacdcfbebap-47L, -0x8000000000000000p-63L, -0x9f8d7076510f7ea2p-110L},
    {0x87a33cfacdcfbebbp-47L, -0x8000000000000000p-63L, -0xfc6b83b2887bf513p-113L},
    {0x87a33cfacdcfbebcp-47L, -0x8000000000000000p-63L, 0xc0e51f135de102bbp-111L},
    {0x87a33cfacd000000p-47L, -0xfffffffffffeaed4p-64L, -0xcfbebb3f1ae0916ep-87L, -0x8000000000p-39, -0xcfbebb3f1bp-63},
    {0x87a33cface000000p-47L, -0xffffffffffffedcfp-64L, 0xc1051303947c48e5p-89L, -0x8000000000p-39, 0xc105130394p-65},
    {0x87a33cfacf000000p-47L, -0xfffffffffffd2ccap-64L, 0x9820a260728efa6dp-86L, -0x8000000000p-39, 0x9820a26073p-62},
    {0x87a33cfacdcfbebap-46L, 0x9f8d7076510f7ea2p-109L, -0x8000000000000000p-63L},
    {0x87a33cfacdcfbebbp-46L, 0xfc6b83b2887bf513p-112L, -0x8000000000000000p-63L},
    {0x87a33cfacdcfbebcp-46L, -0xc0e51f135de102bbp-110L, -0x8000000000000000p-63L},
    {0x87a33cfacd000000p-46L, 0xcfbebb3f1adf7fd0p-86L, -0xfffffffffffabb50p-64L, 0xcfbebb3f1bp-62, -0x8000000000p-39},
    {0x87a33cface000000p-46L, -0xc1051303947c3b2ep-88L, -0xffffffffffffb73cp-64L, -0xc105130394p-64, -0x8000000000p-39},
    {0x87a33cfacf000000p-46L, -0x9820a260728d4ca9p-85L, -0xfffffffffff4b327p-64L, -0x9820a26073p-61, -0x8000000000p-39},
    {0xc90fe7331f12e44ap-43L, 0x8000000000000000p-63L, 0xa874d76bf3826a6fp-106L},
    {0xc90fe7331f12e44bp-43L, 0x8000000000000000p-63L, 0xa1d35dafce09a9bep-108L},
    {0xc90fe7331f12e44cp-43L, 0x8000000000000000p-63L, -0xaf16512818fb2b21p-107L},
    {0xc90fe7331e000000p-43L, 0xfffffffffdb1a506p-64L, 0x897225a8746dc4a5p-82L, 0xfffffffffep-40, 0x897225a874p-58},
    {0xc90fe7331f000000p-43L, 0xfffffffffffd3634p-64L, 0x97225a874d7632c0p-86L, 0x8000000000p-39, 0x97225a874dp-62},
    {0xc90fe73320000000p-43L, 0xfffffffffe48c761p-64L, -0xed1bb4af15c98dc8p-83L, 0xfffffffffep-40, -0xed1bb4af16p-59},
    {0xbb40e64d96fcb08ep-33L, -0x9956ed47e1814aedp-97L, 0x8000000000000000p-63L},
    {0xbb40e64d96fcb08fp-33L, 0xcd5225703cfd6a26p-98L, 0x8000000000000000p-63L},
    {0xbb40e64d96fcb090p-33L, 0xb354895c0f3f5a89p-96L, 0x8000000000000000p-63L},
    {0xbb40e64d96000000p-33L, -0xfcb084573d686ae0p-73L, 0xffffe0d27e51b998p-64L, -0xfcb084573dp-49, 0xffffe0d27ep-40},
    {0xbb40e64d97000000p-33L, 0xd3dc59a9e3f20f96p-79L, 0xfffffffea1560d0ep-64L, 0xd3dc59a9e4p-55, 0xfffffffea1p-40},
    {0xbb40e64d98000000p-33L, 0x81a7b32858195db2p-72L, 0xffffdf2ac5b00d82p-64L, 0x81a7b32858p-48, 0xffffdf2ac6p-40},
    {0xc90fdaa223c3f1c4p-23L, -0xffffffffffff1b1cp-64L, -0xab2a9cd21f2a3cf5p-87L},
    {0xc90fdaa223c3f1c5p-23L, -0xffffffffffffc7c7p-64L, 0xa9aac65bc1ab13a3p-88L},
    {0xc90fdaa223c3f1c6p-23L, -0xfffffffffffc7471p-64L, 0xaa6ab196f069fea1p-86L},
    {0xc90fdaa223000000p-23L, -0xa3b793f1176096fdp-68L, -0xffcba0ff9d5d58c3p-64L, -0xa3b793f117p-44, -0xffcba0ff9dp-40},
    {0xc90fdaa224000000p-23L, -0xe45602750c6a2a37p-64L, 0xe7815f0b5c10892cp-65L, -0xe45602750cp-40, 0xe7815f0b5cp-41},
    {0xc90fdaa225000000p-23L, 0xc846603fdc497c11p-64L, 0x9f748839b9116e95p-64L, 0xc846603fdcp-40, 0x9f748839b9p-40},
    {0xb29430a256d213d0p-13L, -0xbe346a5d810e5ac9p-77L, 0xffffffee55c4eb9ep-64L},
    {0xb29430a256d213d1p-13L, 0x83972b3be1326475p-78L, 0xfffffffde2df83e3p-64L},
    {0xb29430a256d213d2p-13L, 0xa0e5cac477adac0dp-76L, 0xffffffcd6ffa1e05p-64L},
    {0xb29430a256000000p-13L, -0x87a073d72396de4ap-66L, -0xfdbe9ff0fcdd4854p-64L, -0x87a073d724p-42, -0xfdbe9ff0fdp-40},
    {0xb29430a257000000p-13L, 0xbcefce65daa6c480p-66L, -0xfb9ace7b9b59de2ap-64L, 0xbcefce65dbp-42, -0xfb9ace7b9bp-40},
    {0xb29430a258000000p-13L, 0xf740cae3cebc5562p-65L, -0xe02baf2e6fc7846ep-64L, 0xf740cae3cfp-41, -0xe02baf2e70p-40},
    {0xc90fdaa22168c235p-64L, 0xb504f333f9de6485p-64L, 0xb504f333f9de6484p-64L},
    {0xc90fdaa221000000p-64L, 0xb504f333f994512ep-64L, 0xb504f333fa2877dap-64L, 0xb504f333fap-40, 0xb504f333fap-40},
    {0x8000000000000000p-96L, 0x8000000000000000p-96L, 0x8000000000000000p-63L, 0x8000000000p-72, 0x8000000000p-39},
    {0x8000000001000000p-96L, 0x8000000001000000p-96L, 0x8000000000000000p-63L, 0x8000000001p-72, 0x8000000000p-39},
    {0x8000000000000000p-191L, 0x8000000000000000p-191L, 0x8000000000000000p-63L, 0x8000000000p-167, 0x8000000000p-39},
    {0x8000000000000000p-64L, 0xf57743a2582f7f44p-65L, 0xe0a94032dbea7ceep-64L, 0xf57743a258p-41, 0xe0a94032dcp-40},
    {0x96769950b5000000p63L, -0xfefa53357eef3a2fp-64L, -0xb6d4fb81d81862a0p-67L, -0xfefa53357fp-40, -0xb6d4fb81d8p-43},
    {0xe000000000000000p63L, 0x8e337da84ccb8bebp-64L, 0xd4df710993015a4bp-64L, 0x8e337da84dp-40, 0xd4df710993p-40},
    {0xbf21e44003acdd2dp933L, 0xb5412e861ddef8ecp-64L, -0xb4c8a3d095a93267p-64L},
    {0xf333333333333000p16320L, 0xf3997b91a8cfa178p-65L, 0xe12b1d58e56257b5p-64L},
    {-0x86ecc00000000000p-47L, 0xda063d997bd942bap-64L, -0x862b4fdd5994437bp-64L, 0xda063d997cp-40, -0x862b4fdd5ap-40},
    {0xf9e5095ed4000000p-47L, 0x8000000000000000p-63L, 0xa7afb505489c9712p-103L, 0x8000000000p-39, 0xa7afb50549p-79},
    {0x819413ab15000000p-49L, -0x8000000000000000p-63L, 0xee0bfe6b2b40404ap-106L, -0x8000000000p-39, 0xee0bfe6b2bp-82},
    {0x819413ab15000000p-48L, -0xee0bfe6b2b40404ap-105L, -0x8000000000000000p-63L, -0xee0bfe6b2bp-81, -0x8000000000p-39},
    {0x819413ab15000000p-47L, 0xee0bfe6b2b40404ap-104L, 0x8000000000000000p-63L, 0xee0bfe6b2bp-80, 0x8000000000p-39},
    {0xf0a1eb677e000000p-48L, 0x8000000000000000p-63L, 0x8f5ada1d6f1e5b9cp-102L, 0x8000000000p-39, 0x8f5ada1d6fp-78},
    {0xf0a1eb677e000000p-47L, 0x8f5ada1d6f1e5b9cp-101L, -0x8000000000000000p-63L, 0x8f5ada1d6fp-77, -0x8000000000p-39},
    {0x8ad731a26b000000p-47L, -0x8000000000000000p-63L, 0x83306ca9825f3de0p-101L, -0x8000000000p-39, 0x83306ca982p-77},
    {0xe75ecd7028000000p-47L, -0x8000000000000000p-63L, -0xf4c9c6f98c159173p-101L, -0x8000000000p-39, -0xf4c9c6f98cp-77},
};

// Each row is checked at x and at -x. Sine is odd and cosine even, so the mirrored argument needs
// no row of its own, and a reduction that treats negative arguments differently shows up here.
TEST(KitSineCosine, NearestToValuesComputedTo400Bits) {
  for (const Reference& r : kReferences) {
    SCOPED_TRACE(::testing::Message() << std::hexfloat << r.x);
    EXPECT_EQ(kit::ExtendedSine(r.x), r.sin);
    EXPECT_EQ(kit::ExtendedCosine(r.x), r.cos);
    EXPECT_EQ(kit::ExtendedSine(-r.x), -r.sin);
    EXPECT_EQ(kit::ExtendedCosine(-r.x), r.cos);
    // Such an argument has more than 40 significant bits or, like 0xf333333333333000p16320, lies
    // beyond the Real6 range. The row has to be left before the cast below, which would lose bits
    // or leave the range of a double.
    if (r.real6_sin == 0 && r.real6_cos == 0) continue;
    // The cast is exact, since 40 significant bits fit in the 53 of a double. A rounded x would
    // not do: next to a multiple of pi/2 the small result is the distance to that multiple, so a
    // change in the last place of x changes its leading digits.
    const kit::SoftReal x(static_cast<double>(r.x));
    EXPECT_EQ(kit::Sin(x).Value(), r.real6_sin);
    EXPECT_EQ(kit::Cos(x).Value(), r.real6_cos);
    EXPECT_EQ(kit::Sin(-x).Value(), -r.real6_sin);
    EXPECT_EQ(kit::Cos(-x).Value(), r.real6_cos);
  }
}

// For tiny x, sin x falls short of x by about x^3/6 and cos x short of 1 by about x^2/2. At 2^-34
// that is less than 2^-70 of x and about 2^-69. Half a unit of a 64-bit significand is 2^-65 just
// below 1, so x itself and 1 are the nearest extended values.
TEST(KitSineCosine, TinyZeroInfiniteAndNotANumber) {
  // 2^-1100 is below the smallest double and 2^-16400 is subnormal even as an extended, so a
  // detour through double would turn both into 0. The second value is the largest in the list,
  // just under 2^-33.
  for (long double tiny : {0x1p-34L, -0x1.fffffffep-34L, 0x1p-16400L, 0x1p-1100L}) {
    EXPECT_EQ(kit::ExtendedSine(tiny), tiny) << std::hexfloat << tiny;
    EXPECT_EQ(kit::ExtendedCosine(tiny), 1.0L) << std::hexfloat << tiny;
  }
  // An equality check would miss a lost sign here, because -0.0 == 0.0 holds.
  EXPECT_TRUE(std::signbit(kit::ExtendedSine(-0.0L)));
  EXPECT_EQ(kit::ExtendedCosine(-0.0L), 1.0L);
  EXPECT_EQ(kit::Sin(kit::SoftReal(0.0)).Value(), 0.0);
  EXPECT_EQ(kit::Cos(kit::SoftReal(0.0)).Value(), 1.0);
  // Neither infinity has a sine or cosine, and a NaN stays one. The results are tested with isnan
  // because a NaN is unequal even to itself.
  for (long double odd : {HUGE_VALL, -HUGE_VALL, std::nanl("")}) {
    EXPECT_TRUE(std::isnan(kit::ExtendedSine(odd)));
    EXPECT_TRUE(std::isnan(kit::ExtendedCosine(odd)));
  }
}

// The software arithmetic's sine and cosine settle most results from a
// double evaluation; they must be what the full one rounds to.
::testing::AssertionResult AsTheFullEvaluationRoundsIt(kit::SoftReal x) {
  // One call gives both quick results, already as Real6 values; the full evaluation comes as two
  // unevaluated sums hi + lo, which still have to be rounded.
  const kit::NearestSineCosine got = kit::NearestSineAndCosine(x.Value());
  const kit::DoubleDouble sin = kit::SineOf(x.Value()), cos = kit::CosineOf(x.Value());
  // Both parts enter the rounding because lo can decide it. With hi = 0.5 + 2^-41, halfway between
  // two Real6 values, and a negative lo, the nearest is 0.5; hi alone would be a tie and go to the
  // larger magnitude, 0.5 + 2^-40.
  if (got.sin == kit::RoundToReal6(sin.hi, sin.lo) && got.cos == kit::RoundToReal6(cos.hi, cos.lo))
    return ::testing::AssertionSuccess();
  // Hexfloat shows x exactly, so it can be copied into a new case. Only the high parts of the full
  // evaluation are printed: where lo settles the rounding, the message alone does not show why the
  // results differ.
  return ::testing::AssertionFailure()
         << (::testing::Message() << std::hexfloat << "x = " << x.Value() << ": " << got.sin.Value() << ", "
                                  << got.cos.Value() << " against " << sin.hi << ", " << cos.hi);
}

TEST(KitSineCosine, Real6ResultsAreTheFullEvaluationRoundedOnce) {
  TestRandom random(0x5EED0052);
  for (int trial = 0; trial < 300000; ++trial) {
    // The braces matter: a braced list is evaluated from left to right, so sign, significand and
    // exponent are drawn in that order with every compiler. Plain function arguments have no such
    // order.
    const kit::SoftReal x = StoredReal6({random.Coin(), random.Significand(), random.Between(-34, 90)});
    ASSERT_TRUE(AsTheFullEvaluationRoundsIt(x));
  }
  // Next to multiples of pi/4, small and large: where the rest is tiny, and
  // where the quadrant is a close call.
  for (int trial = 0; trial < 100000; ++trial) {
    // The inner draw picks a power of two first, so small multiples turn up as well; a single draw
    // up to 2^30 would give hardly any below a million. The shift must stay at 30 or less for the
    // result to fit an int.
    const int k = random.Between(1, 1 << random.Between(1, 30));
    // The constant is pi/4. Even k gives multiples of pi/2, where sine or cosine nearly vanishes;
    // odd k gives the points halfway between them, where the nearest multiple of pi/2 changes. The
    // product is formed in extended precision, so its error is far below the last place of a
    // Real6.
    const kit::Real6 nearest = kit::StoreExtended(k * 0x1.921fb54442d18469898cc51701b8p-1L);
    // All three variables are doubles, so this k hides the int above and runs from -2 to 2. The
    // step is x * 2^-39, which scales with x and is at least one unit in the last place of a
    // 40-bit significand but less than two.
    for (double x = nearest.Value(), step = std::ldexp(x, -39), k = -2; k <= 2; ++k)
      ASSERT_TRUE(AsTheFullEvaluationRoundsIt(kit::SoftReal(x + k * step)));
  }
}

#ifdef __GLIBC__
// glibc's extended sine and cosine are within one unit in the last place,
// the kit's within half a unit and a hair: the two never differ by more
// than one unit.
long double UnitsApart(long double a, long double b) {
  // Equal values leave early, which also keeps a pair of zeros away from ilogb, whose result for 0
  // is a special code and no exponent.
  if (a == b) return 0;
  // The unit is that of b, so the order of arguments counts. For b in [1, 2) it is 2^-63, for b in
  // [0.5, 1) it is 2^-64: 1 against b = 1 - 2^-64 is one unit apart, the other way round only half
  // a unit.
  return std::fabs(a - b) / std::ldexp(1.0L, std::ilogb(b) - 63);
}

::testing::AssertionResult NearTheLibrary(long double x) {
  // The library's value goes second and so sets the unit.
  const long double s = UnitsApart(kit::ExtendedSine(x), sinl(x));
  const long double c = UnitsApart(kit::ExtendedCosine(x), cosl(x));
  // Between two powers of two, extended values lie whole units apart, so errors of at most 1 and
  // barely over 0.5 leave a gap of 0 or 1. The test is written as <= so that a NaN from the kit
  // fails: its distance is NaN, and every comparison with that is false.
  if (s <= 1 && c <= 1) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << (::testing::Message() << std::hexfloat << "x = " << x << ": sine " << s << " units apart, cosine " << c);
}

long double RandomExtended(TestRandom& random, int low_exponent, int high_exponent) {
  // Setting the top bit puts the significand in [2^63, 2^64), so that the exponent drawn next is
  // really the exponent of the result; a draw with leading zeros would land lower.
  const long double significand = static_cast<long double>(random.Next() | (uint64_t(1) << 63));
  // Taking 63 off makes the magnitude lie in [2^e, 2^(e+1)) for a drawn exponent e: the
  // significand 2^63 with e = -33 gives exactly 2^-33.
  const long double x = std::ldexp(significand, random.Between(low_exponent, high_exponent) - 63);
  return random.Coin() ? -x : x;
}

TEST(KitSineCosine, WithinOneUnitOfTheLibraryAtRandomAndNextToMultiplesOfHalfPi) {
  TestRandom random(0x5EED0051);
  // The lowest exponent, -33, starts just above the tiny arguments tested earlier, where the
  // results are simply x and 1.
  for (int trial = 0; trial < 300000; ++trial) ASSERT_TRUE(NearTheLibrary(RandomExtended(random, -33, 70)));
  // The literal has more digits than an extended holds and is rounded to 0xc90fdaa22168c235p-63,
  // about 0.23 units above pi/2.
  constexpr long double kHalfPi = 0x1.921fb54442d18469898cc51701b8p+0L;
  for (int trial = 0; trial < 100000; ++trial) {
    // The constant's error grows with the factor and comes to less than 0.3 units of the product;
    // rounding the product adds at most 0.5. The true multiple is thus less than one unit away,
    // and the walk of up to three neighbours either way can reach both sides of it.
    const long double multiple = random.Between(1, 1 << 30) * kHalfPi;
    long double x = multiple;
    // The sign of step gives the direction and its size the number of moves; it counts back to 0
    // from either side. With -2, x moves twice towards zero; with 0 the product is used as it is.
    for (int step = random.Between(-3, 3); step != 0; step += step < 0 ? 1 : -1)
      x = std::nextafter(x, step < 0 ? 0.0L : HUGE_VALL);
    ASSERT_TRUE(NearTheLibrary(x));
  }
}
#endif

}  // namespace
}  // namespace kit_test
