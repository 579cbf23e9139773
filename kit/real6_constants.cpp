/*
 * Decodes each constant from its bytes on the first call and keeps it in a function-local static
 * for later calls.
 */
#include "kit/real6_constants.h"

namespace kit {

namespace {
Real6 Decode(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4, uint8_t b5) {
  const uint8_t bytes[6] = {b0, b1, b2, b3, b4, b5};
  return Real6::FromBytes(bytes);
}
}  // namespace

Real6 PiReal6() {
  static const Real6 value = Decode(130, 33, 162, 218, 15, 73);
  return value;
}
Real6 TwoPiReal6() {
  // Pi's fraction with the exponent byte one higher, so exactly twice PiReal6.
  static const Real6 value = Decode(131, 33, 162, 218, 15, 73);
  return value;
}
Real6 TwentyPiReal6() {
  static const Real6 value = Decode(134, 170, 74, 209, 83, 123);
  return value;
}
Real6 TimeStepReal6() {
  static const Real6 value = Decode(115, 144, 58, 198, 55, 62);
  return value;
}

}  // namespace kit
