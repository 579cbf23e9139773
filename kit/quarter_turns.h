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

// The same faster, for a double x with |x| at most kQuickTurnsLimit: r to
// within 2^-95 of itself for a Real6 x (none below the limit lies within
// 2^-43 of a nonzero multiple of π/2). Where x lies within a hair of an odd
// multiple of π/4, q may be the other neighbour, with r just beyond ±π/4.
constexpr double kQuickTurnsLimit = 0x1p17;
QuarterTurns QuickQuarterTurns(double x);

}  // namespace kit
