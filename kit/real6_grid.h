#pragma once
// Where the six-byte reals sit among the doubles that hold them. A Real6
// keeps 39 of a double's 52 stored fraction bits and an exponent of 8 bits
// biased by 129. The 13 fraction bits below its last place, its dropped
// bits, are zero in every Real6 value and read exactly the half pattern at
// the midpoint between two neighbours. Every fast path that decides a
// rounding from a double (the analyser's sums, the generator's lanes, the
// fast sine) asks these questions and no others.

#include <cstdint>
#include <cstring>

namespace kit {

constexpr int kReal6FractionBits = 39;
constexpr int kReal6ExponentBits = 8;
constexpr int kReal6ExponentBias = 129;
constexpr int kDoubleFractionBits = 52;
constexpr int kDoubleExponentBias = 1023;

constexpr uint64_t kSignBit = uint64_t(1) << 63;
constexpr uint64_t kDoubleFractionMask = (uint64_t(1) << kDoubleFractionBits) - 1;
constexpr uint64_t kDoubleExponentMask = ~kSignBit & ~kDoubleFractionMask;

constexpr int kDroppedBitCount = kDoubleFractionBits - kReal6FractionBits;
constexpr uint64_t kDroppedBits = (uint64_t(1) << kDroppedBitCount) - 1;
constexpr uint64_t kHalfDropped = uint64_t(1) << (kDroppedBitCount - 1);

// Half a unit in the last place of a Real6 in the binade of 1.
constexpr double kHalfUnitAtOne = 1.0 / double(uint64_t(1) << (kReal6FractionBits + 1));

// A double that misses a true value by at most this many units in its last
// place, and lies further than this from every midpoint, rounds to the Real6
// of the true value. Five times the one-unit error of the library and lane
// sines, so only about one value in a thousand is left to decide slowly.
constexpr int64_t kDoubtUnits = 4;

inline uint64_t BitsOf(double d) {
  uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

inline double DoubleOfBits(uint64_t u) {
  double d;
  std::memcpy(&d, &u, sizeof d);
  return d;
}

// How far d's dropped bits lie from the midpoint pattern, in units of d's
// last place.
inline int64_t UnitsFromMidpoint(double d) {
  return static_cast<int64_t>(BitsOf(d) & kDroppedBits) - static_cast<int64_t>(kHalfDropped);
}

inline bool WithinDoubtOfMidpoint(double d) {
  const int64_t units = UnitsFromMidpoint(d);
  return units >= -kDoubtUnits && units <= kDoubtUnits;
}

}  // namespace kit
