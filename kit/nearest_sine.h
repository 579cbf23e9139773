#pragma once
// Sine and cosine of a Real6 to the nearest Real6, the software
// arithmetic's. A double evaluation settles all but about one result in a
// thousand; those that lie too near a midpoint between two Real6 values
// for it take the evaluation to about 104 bits.

#include "kit/real6.h"

namespace kit {

struct NearestSineCosine {
  Real6 sin;
  Real6 cos;
};

NearestSineCosine NearestSineAndCosine(double x);

}  // namespace kit
