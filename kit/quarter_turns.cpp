#include "kit/quarter_turns.h"

#include <cstdint>
#include <cstring>

#include "kit/two_over_pi.h"

namespace kit {

namespace {

using u128 = unsigned __int128;

// π/2 as the sum of two doubles, to within 2^-107 of it.
constexpr double kHalfPi1 = 0x1.921fb54442d18p+0;
constexpr double kHalfPi2 = 0x1.1a62633145c07p-54;
constexpr long double kQuarterPi = 0x1.921fb54442d18469p-1L;

// The 64 bits of 2/π from bit `first` on (bit 1 is the first after the point).
uint64_t TwoOverPiBits(int first) {
  const int word = (first - 1) / 64, shift = (first - 1) % 64;
  const uint64_t high = kTwoOverPiWords[word];
  return shift == 0 ? high : (high << shift) | (kTwoOverPiWords[word + 1] >> (64 - shift));
}

// A 320-bit unsigned integer, least significant word first.
struct Wide {
  uint64_t w[5] = {};

  // Bits low to low + 63; those beyond the top read as 0.
  uint64_t Bits(int low) const {
    const int word = low / 64, shift = low % 64;
    const uint64_t lower = word < 5 ? w[word] >> shift : 0;
    const uint64_t upper = (shift != 0 && word + 1 < 5) ? w[word + 1] << (64 - shift) : 0;
    return lower | upper;
  }
};

// m × (the 256 bits of 2/π from bit `first` on).
Wide TimesTwoOverPi(uint64_t m, int first) {
  Wide p;
  u128 carry = 0;
  for (int j = 3; j >= 0; --j) {
    const u128 t = u128(m) * TwoOverPiBits(first + 64 * j) + carry;
    p.w[3 - j] = uint64_t(t);
    carry = t >> 64;
  }
  p.w[4] = uint64_t(carry);
  return p;
}

double PowerOfTwo(int k) {
  const uint64_t bits = uint64_t(1023 + k) << 52;
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

int LeadingZeros(uint64_t v) { return __builtin_clzll(v); }

// f × π/2 for the fraction f = ±(top[0] 2^-64 + top[1] 2^-128 + top[2] 2^-192).
DoubleDouble TimesHalfPi(uint64_t top[3], bool negative) {
  int zeros = 0;
  while (top[0] == 0 && zeros < 192) {
    top[0] = top[1], top[1] = top[2], top[2] = 0;
    zeros += 64;
  }
  if (top[0] == 0) return {};
  const int shift = LeadingZeros(top[0]);
  zeros += shift;
  const uint64_t m_hi = shift == 0 ? top[0] : (top[0] << shift) | (top[1] >> (64 - shift));
  const uint64_t m_lo = shift == 0 ? top[1] : (top[1] << shift) | (top[2] >> (64 - shift));
  // f = m_hi 2^(-64-zeros) + m_lo 2^(-128-zeros): its top 106 bits as two doubles.
  const double scale = PowerOfTwo(-53 - zeros);
  double fh = double(m_hi >> 11) * scale;
  double fl = double(((m_hi & 0x7FF) << 42) | (m_lo >> 22)) * scale * 0x1p-53;
  if (negative) fh = -fh, fl = -fl;
  const DoubleDouble p = dd::Product(fh, kHalfPi1);
  return dd::QuickSum(p.hi, p.lo + (fh * kHalfPi2 + fl * kHalfPi1));
}

// π/2 in pieces of 33 bits (their products with a quadrant below 2^17 are
// exact) and what they leave.
constexpr double kHalfPiShort1 = 0x1.921fb544p+0;
constexpr double kHalfPiShort2 = 0x1.0b4611a6p-34;
constexpr double kHalfPiShort3 = 0x1.3198a2ep-69;
constexpr double kHalfPiShort4 = 0x1.b839a252049c1p-104;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// Adding 1.5 × 2^52 leaves the nearest integer in the low bits of a double.
constexpr double kShifter = 0x1.8p52;

}  // namespace

QuarterTurns QuickQuarterTurns(double x) {
  const double shifted = x * kTwoOverPi + kShifter;
  uint64_t shifted_bits;
  std::memcpy(&shifted_bits, &shifted, sizeof shifted_bits);
  const double k = shifted - kShifter;
  // x - k P1 is exact: k P1 is, and lies within a factor of two of x.
  const DoubleDouble a = dd::Sum(x - k * kHalfPiShort1, -(k * kHalfPiShort2));
  const DoubleDouble b = dd::Sum(a.hi, -(k * kHalfPiShort3));
  QuarterTurns turns;
  turns.quadrant = unsigned(shifted_bits) & 3;
  turns.rest = dd::QuickSum(b.hi, (a.lo + b.lo) - k * kHalfPiShort4);
  return turns;
}

QuarterTurns ReduceQuarterTurns(long double x) {
  const bool negative = x < 0;
  const long double a = negative ? -x : x;
  QuarterTurns turns;
  if (a <= kQuarterPi) {
    const double hi = double(a);
    turns.rest = {hi, double(a - hi)};
  } else {
    // a = m 2^(e - 63) with 2^63 <= m < 2^64. Bits of 2/π before bit e - 64
    // add only multiples of 4 to a × 2/π, which leave q mod 4 alone.
    uint64_t m;
    uint16_t sign_exponent;
    std::memcpy(&m, &a, sizeof m);
    std::memcpy(&sign_exponent, reinterpret_cast<const char*>(&a) + 8, sizeof sign_exponent);
    const int e = int(sign_exponent & 0x7FFF) - 16383;
    const int first = e - 64 > 1 ? e - 64 : 1;
    const Wide p = TimesTwoOverPi(m, first);
    // p × 2^-point is a × 2/π, less the multiples of 4 and less under 2^-190.
    const int point = first + 318 - e;
    turns.quadrant = unsigned(p.Bits(point)) & 3;
    uint64_t fraction[3] = {p.Bits(point - 64), p.Bits(point - 128), p.Bits(point - 192)};
    const bool past_half = fraction[0] >> 63;
    if (past_half) {
      // 1 - fraction, to the nearest quarter turn above.
      ++turns.quadrant;
      fraction[2] = ~fraction[2] + 1;
      fraction[1] = ~fraction[1] + (fraction[2] == 0);
      fraction[0] = ~fraction[0] + (fraction[1] == 0 && fraction[2] == 0);
    }
    turns.rest = TimesHalfPi(fraction, past_half);
  }
  if (negative) {
    turns.quadrant = 4 - turns.quadrant;
    turns.rest = -turns.rest;
  }
  turns.quadrant &= 3;
  return turns;
}

}  // namespace kit
