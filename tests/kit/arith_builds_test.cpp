// The two arithmetics on one piece of code written once for both.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "kit/arith.h"
#include "tests/kit/exact_real6_reference.h"

namespace kit_test {
namespace {

using kit::Real6;
using Bytes = std::array<uint8_t, 6>;

template <class A>
Real6 MultiplyAdd(Real6 x, Real6 w, Real6 y) {
  return A::Store(A::Load(x) * A::Load(w) + A::Load(y));
}

Real6 Decode(const Bytes& b) { return Real6::FromBytes(b.data()); }
Bytes Encode(Real6 r) {
  Bytes b;
  r.ToBytes(b.data());
  return b;
}

// Found by a search over sample-sized x and weight-sized w. x has a 20-bit
// significand, so x * w + y is exact in extended precision: the hardware
// build rounds the exact value once, the software build rounds the product
// first and lands one unit lower.
const Bytes kX = {139, 0, 0, 16, 123, 102};
const Bytes kW = {128, 41, 56, 215, 84, 30};
const Bytes kY = {131, 69, 14, 138, 52, 126};
const Bytes kHardResult = {139, 57, 143, 138, 138, 15};
const Bytes kSoftResult = {139, 56, 143, 138, 138, 15};

TEST(ArithBuilds, MultiplyAddDiffersByOneUnitInTheLastPlace) {
  const Real6 x = Decode(kX), w = Decode(kW), y = Decode(kY);
  const Real6 hard = MultiplyAdd<kit::HardArith>(x, w, y);
  const Real6 soft = MultiplyAdd<kit::SoftArith>(x, w, y);
  EXPECT_EQ(Encode(hard), kHardResult);
  EXPECT_EQ(Encode(soft), kSoftResult);
  EXPECT_EQ(hard.Value() - soft.Value(), std::ldexp(1.0, std::ilogb(hard.Value()) - 39));
}

TEST(ArithBuilds, MultiplyAddCaseMatchesTheIntegerModel) {
  const Real6 x = Decode(kX), w = Decode(kW), y = Decode(kY);
  const long double product = static_cast<long double>(x.Value()) * w.Value();
  const long double sum = product + y.Value();
  ASSERT_EQ(sum - y.Value(), product);  // nothing lost in extended precision
  EXPECT_EQ(RoundExtended(sum).value, Decode(kHardResult).Value());

  const Rounded rounded_product =
      ExactProduct(ExactFromDouble(x.Value()), ExactFromDouble(w.Value()));
  const Rounded soft = ExactSum(ExactFromDouble(rounded_product.value), ExactFromDouble(y.Value()));
  EXPECT_EQ(soft.value, Decode(kSoftResult).Value());
}

}  // namespace
}  // namespace kit_test
