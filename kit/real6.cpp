/*
 * Converts between six stored bytes and the double of the same value, and raises the two errors
 * the inline rounding can meet. Byte 0 is the biased exponent, bytes 1 to 4 hold the fraction from
 * its low end, and byte 5 its top seven bits under the sign.
 */
#include "kit/real6.h"

#include <cmath>

#include "kit/runtime_error.h"

namespace kit {

namespace detail {
void RealOverflow() { VSA_RUNTIME_ERROR(RuntimeCode::kRealOverflow); }
void InvalidRealOperation() { VSA_RUNTIME_ERROR(RuntimeCode::kInvalidOperation); }
}  // namespace detail

Real6 Real6::FromBytes(const uint8_t bytes[6]) {
  if (bytes[0] == 0) return Real6();
  uint64_t fraction = 0;
  for (int i = 4; i >= 1; --i) fraction = (fraction << 8) | bytes[i];
  fraction |= uint64_t(bytes[5] & 0x7F) << 32;
  const double significand = 1.0 + std::ldexp(static_cast<double>(fraction), -kReal6FractionBits);
  const double magnitude = std::ldexp(significand, bytes[0] - kReal6ExponentBias);
  return Real6((bytes[5] & 0x80) ? -magnitude : magnitude);
}

void Real6::ToBytes(uint8_t bytes[6]) const {
  std::memset(bytes, 0, 6);
  if (value_ == 0.0) return;
  const uint64_t u = BitsOf(value_);
  const int exponent = static_cast<int>((u & kDoubleExponentMask) >> kDoubleFractionBits) - kDoubleExponentBias;
  const uint64_t fraction = (u & kDoubleFractionMask) >> kDroppedBitCount;
  // Rounding keeps exponents within -128 to 126, so this byte is 1 to 255 (1.0 gives 129) and 0
  // stays free to mean zero.
  bytes[0] = static_cast<uint8_t>(exponent + kReal6ExponentBias);
  for (int i = 1; i <= 4; ++i) bytes[i] = static_cast<uint8_t>(fraction >> (8 * (i - 1)));
  bytes[5] = static_cast<uint8_t>((fraction >> 32) & 0x7F) | ((u & kSignBit) ? 0x80 : 0);
}

}  // namespace kit
