#pragma once
// The kit's own sine and cosine, the same bits on every platform: each is
// computed to about 104 bits and rounded once, to the extended format for
// the hardware arithmetic and to Real6 for the software one.

#include "kit/double_double.h"

namespace kit {

// sin x and cos x within about 2^-102 of their magnitude, x finite and in
// the double range; for |x| below 2^-33 they are x and 1.
DoubleDouble SineOf(long double x);
DoubleDouble CosineOf(long double x);

// sin and cos of q π/2 + r, for a quadrant q and a rest r of the reduction,
// in double arithmetic alone: each within about one unit in the last place
// of a double.
struct QuickSineCosine {
  double sin;
  double cos;
};
QuickSineCosine QuickSineCosineOfTurns(unsigned quadrant, DoubleDouble rest);

// The extended values nearest sin x and cos x (a tie to even); a NaN for
// an infinity or a NaN.
long double ExtendedSine(long double x);
long double ExtendedCosine(long double x);

}  // namespace kit
