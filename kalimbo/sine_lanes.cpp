/*
 * Recomputes the flagged lanes one at a time through FastSineCosine.
 */
#include "kalimbo/sine_lanes.h"

#include "kalimbo/fast_sine.h"

namespace kalimbo {
namespace lanes {

void SettleDoubtful(const double* x, uint64_t doubtful, double* sin, double* cos) {
  // Each round clears the lowest set bit: mask 0b1010 visits lanes 1 and 3.
  for (; doubtful != 0; doubtful &= doubtful - 1) {
    const int i = __builtin_ctzll(doubtful);
    const kalimbo::SineCosine exact = FastSineCosine(kit::SoftReal(x[i]));
    sin[i] = exact.sin.Value();
    cos[i] = exact.cos.Value();
  }
}

}  // namespace lanes
}  // namespace kalimbo
