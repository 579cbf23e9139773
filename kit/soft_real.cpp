/*
 * Out-of-line parts of SoftReal: the division error, and the functions rounded to Real6.
 */
#include "kit/soft_real.h"

#include "kit/runtime_error.h"
#include "kit/nearest_sine.h"

namespace kit {

namespace detail {
void DivisionByZero() { VSA_RUNTIME_ERROR(RuntimeCode::kDivisionByZero); }
}  // namespace detail

SoftReal Sqrt(SoftReal a) {
  const double x = a.Value();
  if (x < 0.0) VSA_RUNTIME_ERROR(RuntimeCode::kInvalidOperation);
  if (x == 0.0) return a;
  const double s = std::sqrt(x);
  // The fused step gives x - s*s with one rounding, and dividing by 2s makes it the correction to
  // s. Zero has returned earlier, since it would divide by zero here.
  const double residual = std::fma(-s, s, x);
  return SoftReal(RoundToReal6(s, residual / (2.0 * s)));
}

SoftReal Sin(SoftReal a) { return SoftReal(NearestSineAndCosine(a.Value()).sin); }
SoftReal Cos(SoftReal a) { return SoftReal(NearestSineAndCosine(a.Value()).cos); }

}  // namespace kit
