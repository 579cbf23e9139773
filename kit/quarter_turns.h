#pragma once
// Argument reduction for the kit's sine and cosine: x = q π/2 + r with r in
// [-π/4, π/4], r to about 106 bits however close x lies to a multiple of π/2.

#include "kit/double_double.h"

namespace kit {

struct QuarterTurns {
  unsigned quadrant = 0;  // q mod 4
  DoubleDouble rest;      // r
};

// x finite, |x| at least 2^-960 (so that r is a normal double-double).
QuarterTurns ReduceQuarterTurns(long double x);

}  // namespace kit
