#include "kit/nearest_sine.h"

#include <cstdint>

#include "kit/quarter_turns.h"
#include "kit/real6_grid.h"
#include "kit/sine_cosine.h"

namespace kit {

namespace {

// The double evaluation misses the true value by at most about one unit of
// a double, well inside the grid's doubt margin.
template <class Full>
Real6 Settled(double quick, Full full) {
  if (!WithinDoubtOfMidpoint(quick)) return RoundToReal6(quick, 0.0);
  const DoubleDouble exact = full();
  return RoundToReal6(exact.hi, exact.lo);
}

// Below 2^-33, sin x rounds to x and cos x to 1.
constexpr double kTiny = 0x1p-33;

}  // namespace

NearestSineCosine NearestSineAndCosine(double x) {
  if (x < kTiny && x > -kTiny) return {Real6::Exact(x), Real6::Exact(1.0)};
  const bool quick = x <= kQuickTurnsLimit && x >= -kQuickTurnsLimit;
  const QuarterTurns t = quick ? QuickQuarterTurns(x) : ReduceQuarterTurns(x);
  const QuickSineCosine quick_values = QuickSineCosineOfTurns(t.quadrant, t.rest);
  return {Settled(quick_values.sin, [x] { return SineOf(x); }),
          Settled(quick_values.cos, [x] { return CosineOf(x); })};
}

}  // namespace kit
