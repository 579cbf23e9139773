#pragma once
// Random operand pairs for the arithmetic tests, weighted towards the cases
// where rounding is hard.

#include <algorithm>
#include <utility>

#include "tests/kit/exact_real6_reference.h"
#include "tests/kit/test_random.h"

namespace kit_test {

struct Pair {
  ExactReal6 a, b;
};

// Operands whose exponents make the interesting cases likely: sums of
// neighbours and of far-apart values, cancellations (some down below the
// smallest magnitude), products and quotients landing anywhere from below
// the smallest magnitude to above the largest. Every pair meets all four
// operations.
inline Pair RandomPair(TestRandom& random) {
  Pair p;
  p.a = {random.Coin(), random.Significand(), random.Between(-128, 126)};
  p.b = {random.Coin(), random.Significand(), 0};
  const auto below_a = [&](int distance) {
    const int e = p.a.exponent - distance;
    return e >= -128 ? e : std::min(p.a.exponent + distance, 126);
  };
  switch (random.Between(0, 7)) {
    case 0:
    case 1:
    case 2:
      p.b.exponent = below_a(random.Between(0, 44));
      break;
    case 3:
      p.b.exponent = below_a(random.Between(45, 254));
      break;
    case 4:  // near-equal magnitudes
      if (random.Coin()) p.a.exponent = random.Between(-128, -100);
      p.b.exponent = p.a.exponent;
      p.b.significand = p.a.significand ^ (random.Next() >> random.Between(25, 63));
      break;
    case 5:
    case 6: {  // product exponent t
      const int t = random.Between(-136, 130);
      p.a.exponent = random.Between(std::max(-128, t - 126), std::min(126, t + 128));
      p.b.exponent = t - p.a.exponent;
      break;
    }
    default: {  // quotient exponent t
      const int t = random.Between(-132, 132);
      p.a.exponent = random.Between(std::max(-128, t - 128), std::min(126, t + 126));
      p.b.exponent = p.a.exponent - t;
      break;
    }
  }
  if (random.Between(0, 63) == 0) p.a.significand = 0;
  if (random.Coin()) std::swap(p.a, p.b);
  return p;
}

}  // namespace kit_test
