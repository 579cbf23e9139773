#include "kit/soft_real.h"

#include "kit/runtime_error.h"
#include "kit/sine_cosine.h"

namespace kit {

namespace detail {
void DivisionByZero() { VSA_RUNTIME_ERROR(RuntimeCode::kDivisionByZero); }
}  // namespace detail

SoftReal Sqrt(SoftReal a) {
  const double x = a.Value();
  if (x < 0.0) VSA_RUNTIME_ERROR(RuntimeCode::kInvalidOperation);
  if (x == 0.0) return a;
  const double s = std::sqrt(x);
  const double residual = std::fma(-s, s, x);
  return SoftReal(RoundToReal6(s, residual / (2.0 * s)));
}

// Known to about 104 bits, the value is rounded once to the Real6.
SoftReal Sin(SoftReal a) {
  const DoubleDouble s = SineOf(a.Value());
  return SoftReal(RoundToReal6(s.hi, s.lo));
}
SoftReal Cos(SoftReal a) {
  const DoubleDouble c = CosineOf(a.Value());
  return SoftReal(RoundToReal6(c.hi, c.lo));
}

}  // namespace kit
