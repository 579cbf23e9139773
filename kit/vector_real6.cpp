/*
 * Asks the processor once for both AVX2 and FMA, and keeps the answer.
 */
#include "kit/vector_real6.h"

namespace kit {
namespace lanes {

bool Available() {
  static const bool available = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return available;
}

}  // namespace lanes
}  // namespace kit
