/*
 * One pass in place: 0.5, NaN, -infinity becomes 0.5, 0, 0 and returns 2.
 */
#include "recording/finite_samples.h"

#include <cmath>

namespace recording {

uint64_t ZeroNonFinite(double* samples, size_t count) {
  uint64_t zeroed = 0;
  for (size_t i = 0; i < count; ++i) {
    if (!std::isfinite(samples[i])) {
      samples[i] = 0.0;
      ++zeroed;
    }
  }
  return zeroed;
}

}  // namespace recording
