#pragma once
// An independent model of exactly rounded six-byte real arithmetic, written
// with integers only: significands are multiplied, divided and aligned as
// unsigned 128-bit integers and rounded to 40 bits here, without any of the
// library's rounding code, so that the library can be checked against it.

#include <cstdint>

namespace kit_test {

// value = ±significand × 2^(exponent − 39); significand in [2^39, 2^40), or 0
// for the value 0. exponent is that of the leading bit: -128 .. 126.
struct ExactReal6 {
  bool negative = false;
  uint64_t significand = 0;
  int exponent = 0;
};

// The Real6 an exact result becomes: its value as a double (every Real6 is
// exactly a double), or the overflow that ends the program.
struct Rounded {
  bool overflow = false;
  double value = 0.0;
  friend bool operator==(Rounded a, Rounded b) {
    return a.overflow == b.overflow && (a.overflow || a.value == b.value);
  }
};

// Rounds ±magnitude × 2^scale to 40 bits: to nearest, an exact half away
// from zero. An exact value below 2^-128 becomes 0, a rounded one of 2^127 or
// more overflows. A caller whose magnitude is not exact keeps at least two
// bits below the 41st and sets the lowest one when anything was lost.
Rounded RoundExact(bool negative, unsigned __int128 magnitude, int scale);
// The same for a finite extended value: its 64 significand bits, taken whole.
Rounded RoundExtended(long double x);

Rounded ExactSum(ExactReal6 a, ExactReal6 b);
Rounded ExactDifference(ExactReal6 a, ExactReal6 b);
Rounded ExactProduct(ExactReal6 a, ExactReal6 b);
Rounded ExactQuotient(ExactReal6 a, ExactReal6 b);  // b not 0

// The fields of a double that is exactly a Real6 (tables of cases).
ExactReal6 ExactFromDouble(double value);

// The six stored bytes of an exact Real6, built field by field.
void ReferenceBytes(ExactReal6 r, uint8_t bytes[6]);

}  // namespace kit_test
