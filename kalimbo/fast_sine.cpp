#include "kalimbo/fast_sine.h"

#include <cmath>

namespace kalimbo {

// kit::Sin and kit::Cos round the extended library result, within 2^-63 of
// the true value, to a Real6. The double library result is within one unit
// in its last place of the true value. A Real6 keeps all but the low 13 bits
// of a double, so both round alike unless the double lies within a few units
// of the midpoint between two Real6 values: about one value in a thousand.
// For those the kit's functions decide.

namespace {

using kit::SoftReal;

// The Real6 of `value` when its rounding is beyond doubt, else `decide()`.
template <class Decide>
SoftReal Settled(double value, Decide decide) {
  return kit::WithinDoubtOfMidpoint(value) ? decide() : kit::RoundToReal6(value, 0.0);
}

}  // namespace

SineCosine FastSineCosine(SoftReal x) {
  double sin_x, cos_x;
  ::sincos(x.Value(), &sin_x, &cos_x);
  return {Settled(sin_x, [&] { return kit::Sin(x); }), Settled(cos_x, [&] { return kit::Cos(x); })};
}

SoftReal SinPlusCos(SoftReal x) {
  const SineCosine sc = FastSineCosine(x);
  return sc.sin + sc.cos;
}

}  // namespace kalimbo
