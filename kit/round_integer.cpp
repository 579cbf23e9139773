#include <cmath>

#include "kit/arith.h"
#include "kit/runtime_error.h"

namespace kit {

namespace {
template <class F>
int32_t Narrow(F rounded) {
  if (!(rounded >= F(-2147483648.0) && rounded <= F(2147483647.0)))
    VSA_RUNTIME_ERROR(RuntimeCode::kInvalidOperation);
  return static_cast<int32_t>(rounded);
}
}  // namespace

// The default rounding mode of the x87 unit: halves to the even neighbour.
int32_t RoundHalfEven(long double x) { return Narrow(nearbyintl(x)); }

int32_t RoundHalfAway(double x) { return Narrow(std::round(x)); }

}  // namespace kit
