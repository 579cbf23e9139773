/*
 * Overwrites the doubted lanes of a block with FastSineCosine's results.
 */
#include "tonegen/sine_lanes.h"

#include "tonegen/fast_sine.h"

namespace tonegen {
namespace lanes {

void SettleDoubtful(const double* x, uint64_t doubtful, double* sin, double* cos) {
  // Each pass clears the lowest set bit: binary 1010 redoes x[1], then x[3].
  for (; doubtful != 0; doubtful &= doubtful - 1) {
    const int i = __builtin_ctzll(doubtful);
    const tonegen::SineCosine exact = FastSineCosine(kit::SoftReal(x[i]));
    sin[i] = exact.sin.Value();
    cos[i] = exact.cos.Value();
  }
}

}  // namespace lanes
}  // namespace tonegen
