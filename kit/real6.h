#pragma once
// The six-byte real: 8-bit exponent biased by 129, 40-bit significand with a
// hidden leading one, a sign bit. A value is held as the double of the same
// value (every six-byte real is exactly a double), so loading it is free and
// exact; the six bytes exist only in ToBytes/FromBytes.

#include <cassert>
#include <cstdint>
#include <type_traits>

#include "kit/real6_grid.h"

namespace kit {

class Real6;

// The one rounding function: every Real6 that holds a computed value comes
// from here. The exact value to round is hi + lo, where hi is a double and lo
// is what hi misses of the exact value (|lo| at most half a unit of hi's last
// place; 0 when hi is exact). Rounds to 40 significand bits, to nearest, an
// exact half away from zero; a magnitude below 2^-128 becomes 0, a result of
// 2^127 or more is run-time error 205, a NaN run-time error 207.
Real6 RoundToReal6(double hi, double lo);

// Rounds an x87 extended value (the store of the hardware build).
Real6 StoreExtended(long double x);

class Real6 {
 public:
  constexpr Real6() = default;

  // A double that already is a Real6 value (a stored value, a sum the
  // vector paths rounded, an integer of up to 40 bits), taken as it stands.
  static Real6 Exact(double value);
  static Real6 FromInt(int32_t i) { return Exact(static_cast<double>(i)); }
  // Decodes six stored bytes; an exponent byte of 0 reads as 0.
  static Real6 FromBytes(const uint8_t bytes[6]);
  void ToBytes(uint8_t bytes[6]) const;

  constexpr double Value() const { return value_; }

  friend constexpr bool operator==(Real6 a, Real6 b) { return a.value_ == b.value_; }
  friend constexpr bool operator!=(Real6 a, Real6 b) { return a.value_ != b.value_; }
  friend constexpr bool operator<(Real6 a, Real6 b) { return a.value_ < b.value_; }
  friend constexpr bool operator>(Real6 a, Real6 b) { return a.value_ > b.value_; }
  friend constexpr bool operator<=(Real6 a, Real6 b) { return a.value_ <= b.value_; }
  friend constexpr bool operator>=(Real6 a, Real6 b) { return a.value_ >= b.value_; }

 private:
  explicit constexpr Real6(double exact) : value_(exact) {}
  friend Real6 RoundToReal6(double hi, double lo);

  double value_ = 0.0;
};

// An array of Real6 is an array of the doubles of its values, which the
// analyser's vector paths load and store as such.
static_assert(sizeof(Real6) == sizeof(double) && std::is_standard_layout_v<Real6>,
              "a Real6 is exactly the double of its value");
inline const double* ValuesOf(const Real6* reals) { return reinterpret_cast<const double*>(reals); }
inline double* ValuesOf(Real6* reals) { return reinterpret_cast<double*>(reals); }

static_assert(sizeof(long double) >= 10 && __LDBL_MANT_DIG__ == 64 && __LDBL_MAX_EXP__ == 16384,
              "the hardware arithmetic needs long double to be the x87 80-bit extended format "
              "(64-bit significand); build on x86 or x86-64");

namespace detail {

constexpr uint64_t kSmallestBits = uint64_t(kDoubleExponentBias + 1 - kReal6ExponentBias) << kDoubleFractionBits;
constexpr uint64_t kOverflowBits = uint64_t(kDoubleExponentBias + (1 << kReal6ExponentBits) - kReal6ExponentBias) << kDoubleFractionBits;

[[noreturn]] void RealOverflow();
[[noreturn]] void InvalidRealOperation();

}  // namespace detail

inline Real6 RoundToReal6(double hi, double lo) {
  using namespace detail;
  const uint64_t u = BitsOf(hi);
  const uint64_t sign = u & kSignBit;
  uint64_t mag = u & ~kSignBit;
  if (mag > kDoubleExponentMask) InvalidRealOperation();
  const bool lo_against = lo != 0.0 && ((BitsOf(lo) & kSignBit) != sign);
  if (mag < kSmallestBits || (mag == kSmallestBits && lo_against)) return Real6();
  const bool below_half = (mag & kDroppedBits) == kHalfDropped && lo_against;
  mag = below_half ? (mag & ~kDroppedBits) : ((mag + kHalfDropped) & ~kDroppedBits);
  if (mag >= kOverflowBits) RealOverflow();
  return Real6(DoubleOfBits(mag | sign));
}

inline Real6 Real6::Exact(double value) {
  assert(BitsOf(RoundToReal6(value, 0.0).Value()) == BitsOf(value + 0.0));
  // + 0.0 turns -0 into the one zero the rounding gives.
  return Real6(value + 0.0);
}

inline Real6 StoreExtended(long double x) {
  if (x != x) detail::InvalidRealOperation();
  if (!(x < 0x1p127L && x > -0x1p127L)) detail::RealOverflow();
  const double hi = static_cast<double>(x);
  // Exact: x and hi share all but the low 11 of x's 64 significand bits.
  const double lo = static_cast<double>(x - static_cast<long double>(hi));
  return RoundToReal6(hi, lo);
}

}  // namespace kit
