/*
 * Rounds results held as 128-bit integers to 40-bit significands and turns them into doubles that
 * tests can compare with. ExactFromDouble splits a double into sign, significand and exponent; the
 * sum, product and quotient functions build an integer magnitude and a power-of-two scale from
 * such parts, and RoundExact decides on zero, rounding and overflow for them. ExactDifference is a
 * sum with the second sign flipped, and ReferenceBytes writes the stored form.
 */
#include "tests/kit/exact_real6_reference.h"

#include <cmath>
#include <cstring>

namespace kit_test {

namespace {

using U128 = unsigned __int128;

constexpr int kSignificandBits = 40;
constexpr uint64_t kHiddenBit = uint64_t(1) << (kSignificandBits - 1);
constexpr int kSmallestExponent = -128;
constexpr int kOverflowExponent = 127;
// Aligning a sum keeps the larger operand this many bits up, so a smaller one
// at most this far below is still exact.
constexpr int kSumGuardBits = 64;

// x must not be 0, since __builtin_clzll(0) is undefined; RoundExact returns before that case.
int TopBit(U128 x) {
  const uint64_t high = static_cast<uint64_t>(x >> 64);
  return high != 0 ? 127 - __builtin_clzll(high) : 63 - __builtin_clzll(static_cast<uint64_t>(x));
}

// The double of ±q × 2^(exponent − 39), q a 40-bit significand, from its fields.
double ComposeDouble(bool negative, uint64_t q, int exponent) {
  // The hidden bit is taken off and the other 39 bits move up 13 places: q = 2^39 with exponent 0
  // gives 1.0.
  const uint64_t bits = (uint64_t(negative) << 63) | (uint64_t(exponent + 1023) << 52) |
                        ((q - kHiddenBit) << (52 - (kSignificandBits - 1)));
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

}  // namespace

Rounded RoundExact(bool negative, U128 magnitude, int scale) {
  if (magnitude == 0) return {};
  const int top = TopBit(magnitude);
  // Tested before rounding, so a value just under 2^-128 becomes 0 even where rounding would have
  // lifted it to that limit.
  if (top + scale < kSmallestExponent) return {};
  U128 q;
  if (top >= kSignificandBits) {
    const int dropped = top - (kSignificandBits - 1);
    q = magnitude >> dropped;
    const U128 rest = magnitude & ((U128(1) << dropped) - 1);
    if (rest >= U128(1) << (dropped - 1)) ++q;
  } else {
    q = magnitude << ((kSignificandBits - 1) - top);
  }
  int exponent = top + scale;
  // Rounding up forty ones carries to 2^40; halving that loses nothing.
  if (q == U128(1) << kSignificandBits) {
    q >>= 1;
    ++exponent;
  }
  if (exponent >= kOverflowExponent) return {true, 0.0};
  return {false, ComposeDouble(negative, static_cast<uint64_t>(q), exponent)};
}

Rounded RoundExtended(long double x) {
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(x), &exponent);  // in [0.5, 1), or 0
  // For 1.0 the fraction is 0.5 and the exponent 1, and 2^63 × 2^(1 − 64) is 1 again.
  return RoundExact(std::signbit(x), static_cast<uint64_t>(std::ldexp(fraction, 64)), exponent - 64);
}

Rounded ExactSum(ExactReal6 a, ExactReal6 b) {
  if (a.significand == 0) return RoundExact(b.negative, b.significand, b.exponent - 39);
  if (b.significand == 0) return RoundExact(a.negative, a.significand, a.exponent - 39);
  // Ordering by size keeps the subtraction below from going negative, and the result takes the
  // larger operand's sign.
  const bool a_larger =
      a.exponent > b.exponent || (a.exponent == b.exponent && a.significand >= b.significand);
  const ExactReal6& big = a_larger ? a : b;
  const ExactReal6& small = a_larger ? b : a;
  const int distance = big.exponent - small.exponent;
  const U128 big_part = U128(big.significand) << kSumGuardBits;
  // Far below the last place the smaller operand only decides which side of
  // a rounding point the sum lies on: one sticky unit stands for it.
  const U128 small_part =
      distance <= kSumGuardBits ? U128(small.significand) << (kSumGuardBits - distance) : 1;
  const U128 magnitude =
      big.negative == small.negative ? big_part + small_part : big_part - small_part;
  return RoundExact(big.negative, magnitude, big.exponent - 39 - kSumGuardBits);
}

Rounded ExactDifference(ExactReal6 a, ExactReal6 b) {
  b.negative = !b.negative;
  return ExactSum(a, b);
}

Rounded ExactProduct(ExactReal6 a, ExactReal6 b) {
  // Both significands carry a factor of 2^39, hence the 78: 1 × 1 becomes 2^78 × 2^-78.
  return RoundExact(a.negative != b.negative, U128(a.significand) * b.significand,
                    a.exponent + b.exponent - 78);
}

Rounded ExactQuotient(ExactReal6 a, ExactReal6 b) {
  // 42 extra bits give a quotient of 42 or 43 bits; the remainder becomes a
  // sticky bit below them.
  constexpr int kExtra = 42;
  const U128 dividend = U128(a.significand) << kExtra;
  const U128 quotient = dividend / b.significand;
  const bool inexact = dividend % b.significand != 0;
  // The sticky bit takes one more place in the scale: 1 / 1 becomes 2^43 × 2^-43.
  return RoundExact(a.negative != b.negative, (quotient << 1) | U128(inexact),
                    a.exponent - b.exponent - kExtra - 1);
}

ExactReal6 ExactFromDouble(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  ExactReal6 r;
  r.negative = (bits >> 63) != 0;
  if ((bits & ~(uint64_t(1) << 63)) == 0) return r;
  r.exponent = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
  const uint64_t fraction = bits & ((uint64_t(1) << 52) - 1);
  r.significand = kHiddenBit | (fraction >> (52 - (kSignificandBits - 1)));
  return r;
}

void ReferenceBytes(ExactReal6 r, uint8_t bytes[6]) {
  std::memset(bytes, 0, 6);
  if (r.significand == 0) return;
  const uint64_t fraction = r.significand - kHiddenBit;
  // Exponents -128 to 126 become 1 to 255, which leaves 0 to mark the value 0.
  bytes[0] = static_cast<uint8_t>(r.exponent + 129);
  for (int i = 0; i < 4; ++i) bytes[1 + i] = static_cast<uint8_t>(fraction >> (8 * i));
  // The sign takes the place of the hidden bit, which is not stored.
  bytes[5] = static_cast<uint8_t>(fraction >> 32) | (r.negative ? 0x80 : 0);
}

}  // namespace kit_test
