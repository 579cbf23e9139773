#include "kit/nearest_sine.h"

#include <cstdint>

#include "kit/quarter_turns.h"
#include "kit/sine_cosine.h"

namespace kit {

namespace {

// The double evaluation misses the true value by at most about one unit of
// a double. A midpoint between two Real6 values is itself a double, so a
// double more than this many units from every midpoint rounds as the true
// value does.
constexpr int64_t kDoubtUnits = 4;

template <class Full>
Real6 Settled(double quick, Full full) {
  const int64_t dropped = int64_t(detail::Bits(quick) & detail::kDroppedBits);
  const int64_t from_midpoint = dropped - int64_t(detail::kHalfDropped);
  if (from_midpoint > kDoubtUnits || from_midpoint < -kDoubtUnits) return RoundToReal6(quick, 0.0);
  const DoubleDouble exact = full();
  return RoundToReal6(exact.hi, exact.lo);
}

// Below 2^-33, sin x rounds to x and cos x to 1.
constexpr double kTiny = 0x1p-33;

}  // namespace

NearestSineCosine NearestSineAndCosine(double x) {
  if (x < kTiny && x > -kTiny) return {RoundToReal6(x, 0.0), RoundToReal6(1.0, 0.0)};
  const bool quick = x <= kQuickTurnsLimit && x >= -kQuickTurnsLimit;
  const QuarterTurns t = quick ? QuickQuarterTurns(x) : ReduceQuarterTurns(x);
  const QuickSineCosine quick_values = QuickSineCosineOfTurns(t.quadrant, t.rest);
  return {Settled(quick_values.sin, [x] { return SineOf(x); }),
          Settled(quick_values.cos, [x] { return CosineOf(x); })};
}

}  // namespace kit
