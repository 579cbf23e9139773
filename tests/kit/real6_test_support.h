#pragma once
// Small helpers the six-byte real tests share.

#include <cstdint>
#include <cstring>

#include "kit/real6.h"
#include "tests/kit/exact_real6_reference.h"

namespace kit_test {

// The bit pattern of a double: tells +0 from -0 and compares exactly.
inline uint64_t BitsOf(double d) {
  uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

// The Real6 whose stored bytes the model builds.
inline kit::Real6 StoredReal6(ExactReal6 r) {
  uint8_t bytes[6];
  ReferenceBytes(r, bytes);
  return kit::Real6::FromBytes(bytes);
}

}  // namespace kit_test
