#pragma once
// Real6 rounding four lanes at a time (AVX2), for the hot loops of the
// analyser and the generator. Each lane holds a Real6 value as its double;
// the results equal the scalar rounding function lane by lane.

#include <immintrin.h>

#include "kit/real6_grid.h"

#define VSA_AVX2 __attribute__((target("avx2,fma")))

namespace kit {
namespace lanes {

// Rounds the bit pattern of v to 40 significand bits, an exact half away
// from zero: adding half a unit to the magnitude bits carries into the kept
// bits exactly when the dropped part is at least half.
VSA_AVX2 inline __m256d RoundBitsHalfAway(__m256d v) {
  const __m256i bits = _mm256_add_epi64(_mm256_castpd_si256(v), _mm256_set1_epi64x(kHalfDropped));
  return _mm256_castsi256_pd(_mm256_and_si256(bits, _mm256_set1_epi64x(~kDroppedBits)));
}

VSA_AVX2 inline __m256i DroppedBits(__m256d v) {
  return _mm256_and_si256(_mm256_castpd_si256(v), _mm256_set1_epi64x(kDroppedBits));
}

// Lanes whose double lies exactly at a midpoint between two Real6 values.
VSA_AVX2 inline __m256d AtMidpoint(__m256d v) {
  return _mm256_castsi256_pd(_mm256_cmpeq_epi64(DroppedBits(v), _mm256_set1_epi64x(kHalfDropped)));
}

// Lanes for which kit::WithinDoubtOfMidpoint holds.
VSA_AVX2 inline __m256d WithinDoubtOfMidpoint(__m256d v) {
  const __m256i shifted = _mm256_add_epi64(_mm256_castpd_si256(v), _mm256_set1_epi64x(kDoubtUnits - static_cast<int64_t>(kHalfDropped)));
  const __m256i offset = _mm256_and_si256(shifted, _mm256_set1_epi64x(kDroppedBits));
  return _mm256_castsi256_pd(_mm256_cmpgt_epi64(_mm256_set1_epi64x(2 * kDoubtUnits + 1), offset));
}

// The Real6 nearest to hi + lo (|lo| at most half a unit of hi): where lo
// points against hi, one unit of hi less turns an exact half in hi into a
// value just below it and changes nothing else. Needs results clear of
// underflow and overflow; the callers make sure of that once per run.
VSA_AVX2 inline __m256d RoundToReal6(__m256d hi, __m256d lo) {
  const __m256d against = _mm256_cmp_pd(_mm256_mul_pd(lo, hi), _mm256_setzero_pd(), _CMP_LT_OQ);
  const __m256i pulled = _mm256_add_epi64(_mm256_castpd_si256(hi), _mm256_castpd_si256(against));
  return RoundBitsHalfAway(_mm256_castsi256_pd(pulled));
}

// x * y rounded once to Real6.
VSA_AVX2 inline __m256d RoundedProduct(__m256d x, __m256d y) {
  const __m256d p = _mm256_mul_pd(x, y);
  return RoundToReal6(p, _mm256_fmsub_pd(x, y, p));
}

// s = x + y as a double and its error: s + error is exactly x + y.
VSA_AVX2 inline __m256d TwoSum(__m256d x, __m256d y, __m256d& error) {
  const __m256d s = _mm256_add_pd(x, y);
  const __m256d yy = _mm256_sub_pd(s, x);
  error = _mm256_add_pd(_mm256_sub_pd(x, _mm256_sub_pd(s, yy)), _mm256_sub_pd(y, yy));
  return s;
}

// x + y rounded once to Real6.
VSA_AVX2 inline __m256d RoundedSum(__m256d x, __m256d y) {
  __m256d error;
  const __m256d s = TwoSum(x, y, error);
  return RoundToReal6(s, error);
}

VSA_AVX2 inline __m256d Abs(__m256d v) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), v); }

bool Available();

}  // namespace lanes
}  // namespace kit
