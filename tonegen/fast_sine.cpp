#include "tonegen/fast_sine.h"

#include <cmath>
#include <cstdint>

namespace tonegen {

// kit::Sin and kit::Cos round the extended library result, within 2^-63 of
// the true value, to a Real6. The double library result is within one unit
// in its last place (2^-52 relative) of the true value. So both round to the
// same Real6 whenever every value within a few such units of the double
// result rounds alike. That leaves one or two values in a thousand in
// doubt, and for those the kit's functions decide.

namespace {

using kit::SoftReal;

constexpr double kRelativeMargin = 0x1p-50;  // four units in the last place

constexpr uint64_t kExponentField = 0x7FF0000000000000ull;
constexpr uint64_t kFractionField = 0x000FFFFFFFFFFFFFull;
constexpr uint64_t kHalfGapShift = uint64_t(40) << 52;  // 2^-40: half a Real6 place

// The Real6 of `value` when every value within the margin rounds to it as
// well, else `decide()`. A value rounds to its nearest Real6 n while it stays
// within half a place of n; toward zero that is half as far when n is a
// power of two.
template <class Decide>
SoftReal Settled(double value, Decide decide) {
  const kit::Real6 nearest = kit::RoundToReal6(value, 0.0);
  const double n = nearest.Value();
  if (n == 0.0) return decide();
  const uint64_t bits = kit::detail::Bits(n);
  double half_gap = kit::detail::FromBits((bits & kExponentField) - kHalfGapShift);
  const double off = value - n;  // exact: the two are that close
  if ((bits & kFractionField) == 0 && (off < 0) == (n > 0)) half_gap /= 2;
  if (std::fabs(off) + std::fabs(value) * kRelativeMargin < half_gap) return nearest;
  return decide();
}

}  // namespace

SineCosine FastSineCosine(SoftReal x) {
  double sin_x, cos_x;
  ::sincos(x.Value(), &sin_x, &cos_x);
  return {Settled(sin_x, [&] { return kit::Sin(x); }), Settled(cos_x, [&] { return kit::Cos(x); })};
}

}  // namespace tonegen
