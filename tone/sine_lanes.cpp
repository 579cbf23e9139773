#include "tone/sine_lanes.h"

#include <immintrin.h>

#include <cstdint>

#include "tone/fast_sine.h"
#include "kit/vector_real6.h"

// The double sine and cosine below are within one unit in the last place of
// the true values for |x| up to 2^17:
// - Reduction: x = k π/2 + r with π/2 = P1 + P2 + P3 + ε, |ε| < 2^-163.
//   x - k P1 is exact (a multiple of ulp(x) below 1, formed by one fused
//   operation); k P2 is split exactly, so rh + rl holds r to within
//   2^-104 |r| + 2^-141. No Real6 below 2^17 lies within 2^-43 of a nonzero
//   multiple of π/2 (the continued fractions of 2^j / (π/2) tell), so r's
//   relative error stays below 2^-97.
// - Series: Taylor series of sin to r^17 and cos to r^18 for |r| up to
//   π/4 + 2^-36; each leaves out less than 2^-62 of its value.
// - Rounding: the result is the leading term (rh, or the double nearest
//   1 - rh²/2) plus a tail at most an eighth of it (sin) or a fortieth (cos),
//   corrected by the terms of rl; the tail's few roundings stay below half a
//   unit, the final addition adds half a unit.
// A midpoint between two Real6 values is itself a double, so a double that
// misses the true value by less than kit::kDoubtUnits + 1 units and lies more
// than kit::kDoubtUnits units from every midpoint rounds to the Real6 of the true
// value, which kit::Sin and kit::Cos give. The doubted lanes, about one in 450, and arguments
// beyond 2^17 take tone::FastSineCosine.

namespace tone {
namespace lanes {

namespace {

struct LaneSineCosine {
  __m256d sin;
  __m256d cos;
};

constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kPiOver2Part1 = 0x1.921fb54442d18p+0;
constexpr double kPiOver2Part2 = 0x1.1a62633145c07p-54;
constexpr double kPiOver2Part3 = -0x1.f1976b7ed8fbcp-110;
// Adding 1.5 × 2^52 leaves the nearest integer in the low bits of a double.
constexpr double kShifter = 0x1.8p52;

// (-1)^n / (2n+1)! for n = 1 to 8, and (-1)^n / (2n)! for n = 2 to 9.
constexpr double kSin[] = {-1.0 / 6, 1.0 / 120, -1.0 / 5040, 1.0 / 362880, -1.0 / 39916800,
                           1.0 / 6227020800, -1.0 / 1307674368000, 1.0 / 355687428096000};
constexpr double kCos[] = {1.0 / 24,           -1.0 / 720,           1.0 / 40320,
                           -1.0 / 3628800,     1.0 / 479001600,      -1.0 / 87178291200,
                           1.0 / 20922789888000, -1.0 / 6402373705728000};

template <size_t N>
VSA_AVX2 inline __m256d Horner(const double (&c)[N], __m256d z) {
  __m256d p = _mm256_set1_pd(c[N - 1]);
  for (size_t i = N - 1; i-- > 0;) p = _mm256_fmadd_pd(p, z, _mm256_set1_pd(c[i]));
  return p;
}

VSA_AVX2 inline __m256d Flip(__m256d v, __m256i sign) {
  return _mm256_xor_pd(v, _mm256_castsi256_pd(_mm256_and_si256(sign, _mm256_set1_epi64x(INT64_MIN))));
}

VSA_AVX2 inline LaneSineCosine DoubleLanes(__m256d x) {
  const __m256d shifter = _mm256_set1_pd(kShifter);
  const __m256d shifted = _mm256_fmadd_pd(x, _mm256_set1_pd(kTwoOverPi), shifter);
  const __m256i quadrant = _mm256_castpd_si256(shifted);
  const __m256d k = _mm256_sub_pd(shifted, shifter);

  const __m256d r1 = _mm256_fnmadd_pd(k, _mm256_set1_pd(kPiOver2Part1), x);
  const __m256d p2 = _mm256_set1_pd(kPiOver2Part2);
  const __m256d ph = _mm256_mul_pd(k, p2);
  const __m256d pl = _mm256_fmsub_pd(k, p2, ph);
  const __m256d rh = _mm256_sub_pd(r1, ph);
  const __m256d back = _mm256_sub_pd(rh, r1);  // two-sum of r1 and -ph
  const __m256d err = _mm256_sub_pd(_mm256_sub_pd(r1, _mm256_sub_pd(rh, back)), _mm256_add_pd(ph, back));
  const __m256d rl = _mm256_fnmadd_pd(k, _mm256_set1_pd(kPiOver2Part3), _mm256_sub_pd(err, pl));

  const __m256d z = _mm256_mul_pd(rh, rh);
  const __m256d zl = _mm256_fmsub_pd(rh, rh, z);
  const __m256d half = _mm256_set1_pd(0.5);
  const __m256d hz = _mm256_mul_pd(half, z);

  // sin(rh + rl) = rh + rh z S(z) + rl (1 - z/2)
  const __m256d sin_tail = _mm256_fmadd_pd(_mm256_mul_pd(rh, z), Horner(kSin, z), _mm256_fnmadd_pd(hz, rl, rl));
  const __m256d s = _mm256_add_pd(rh, sin_tail);

  // cos(rh + rl) = (1 - z/2) + z² C(z) - zl/2 - rh rl, with 1 - z/2 as w plus its rounding error
  const __m256d one = _mm256_set1_pd(1.0);
  const __m256d w = _mm256_sub_pd(one, hz);
  const __m256d w_err = _mm256_sub_pd(_mm256_sub_pd(one, w), hz);
  const __m256d small = _mm256_fmadd_pd(half, zl, _mm256_mul_pd(rh, rl));
  const __m256d cos_tail =
      _mm256_add_pd(w_err, _mm256_fmsub_pd(_mm256_mul_pd(z, z), Horner(kCos, z), small));
  const __m256d c = _mm256_add_pd(w, cos_tail);

  // Quadrant k mod 4: sin x = s, c, -s, -c and cos x = c, -s, -c, s.
  const __m256d swap = _mm256_castsi256_pd(_mm256_slli_epi64(quadrant, 63));
  const __m256d sin_x = _mm256_blendv_pd(s, c, swap);
  const __m256d cos_x = _mm256_blendv_pd(c, s, swap);
  const __m256i next = _mm256_add_epi64(quadrant, _mm256_set1_epi64x(1));
  return {Flip(sin_x, _mm256_slli_epi64(quadrant, 62)), Flip(cos_x, _mm256_slli_epi64(next, 62))};
}

// Redoes the lanes set in `doubtful` (bit i for x[i]) with FastSineCosine.
void SettleDoubtful(const double* x, uint64_t doubtful, double* sin, double* cos) {
  for (; doubtful != 0; doubtful &= doubtful - 1) {
    const int i = __builtin_ctzll(doubtful);
    const tone::SineCosine exact = FastSineCosine(kit::SoftReal(x[i]));
    sin[i] = exact.sin.Value();
    cos[i] = exact.cos.Value();
  }
}

}  // namespace

VSA_AVX2 void SineCosineReal6(const double* x, int n, double* sin, double* cos) {
  uint64_t doubtful = 0;
  for (int i = 0; i < n; i += 4) {
    const __m256d xs = _mm256_loadu_pd(x + i);
    const LaneSineCosine d = DoubleLanes(xs);
    const __m256d outside = _mm256_cmp_pd(kit::lanes::Abs(xs), _mm256_set1_pd(kLargestReduced), _CMP_NLE_UQ);
    const __m256d near = _mm256_or_pd(kit::lanes::WithinDoubtOfMidpoint(d.sin), kit::lanes::WithinDoubtOfMidpoint(d.cos));
    const __m256d doubt = _mm256_or_pd(outside, near);
    doubtful |= uint64_t(_mm256_movemask_pd(doubt)) << i;
    _mm256_storeu_pd(sin + i, kit::lanes::RoundBitsHalfAway(d.sin));
    _mm256_storeu_pd(cos + i, kit::lanes::RoundBitsHalfAway(d.cos));
  }
  if (doubtful != 0) SettleDoubtful(x, doubtful, sin, cos);
}

VSA_AVX2 void DoubleSineCosine(const double* x, double* sin, double* cos) {
  const LaneSineCosine sc = DoubleLanes(_mm256_loadu_pd(x));
  _mm256_storeu_pd(sin, sc.sin);
  _mm256_storeu_pd(cos, sc.cos);
}

}  // namespace lanes
}  // namespace tone
