#pragma once
// Small helpers the six-byte real tests share.

#include <cstdint>

#include "kit/real6.h"
#include "tests/kit/exact_real6_reference.h"

namespace kit_test {

// The bit pattern of a double: tells +0 from -0 and compares exactly.
using kit::BitsOf;

// The Real6 whose stored bytes the model builds.
inline kit::Real6 StoredReal6(ExactReal6 r) {
  uint8_t bytes[6];
  ReferenceBytes(r, bytes);
  return kit::Real6::FromBytes(bytes);
}

}  // namespace kit_test
