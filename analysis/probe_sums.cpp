#include "analysis/probe_sums.h"

#include <algorithm>

#include "analysis/frame_geometry.h"
#include "kit/arith.h"
#include "kit/vector_real6.h"

namespace analysis {

namespace {

template <class A>
void ExactStep(double x, const double* row, double* sums) {
  const kit::Real6 sample = kit::Real6::Exact(x);
  for (size_t k = 0; k < kSumLanes; ++k) {
    const kit::Real6 sum = kit::Real6::Exact(sums[k]);
    const kit::Real6 c = kit::Real6::Exact(row[k]);
    sums[k] = A::Store(A::Load(sum) + A::Load(sample) * A::Load(c)).Value();
  }
}

constexpr int kVectors = kSumLanes / 4;

using kit::lanes::Abs;
using kit::lanes::RoundBitsHalfAway;

// Software: t := x * c rounded, sum := sum + t rounded. The sum is rounded
// from its double at once; only where that double is an exact half and the
// two-sum error points against it would the true sum round the other way.
struct SoftLanes {
  VSA_AVX2 static __m256d Step(__m256d x, __m256d c, __m256d sum, __m256d& doubt) {
    const __m256d t = kit::lanes::RoundedProduct(x, c);
    const __m256d s = _mm256_add_pd(sum, t);
    const __m256d tt = _mm256_sub_pd(s, sum);
    const __m256d err = _mm256_add_pd(_mm256_sub_pd(sum, _mm256_sub_pd(s, tt)), _mm256_sub_pd(t, tt));
    const __m256d against = _mm256_cmp_pd(_mm256_mul_pd(err, s), _mm256_setzero_pd(), _CMP_LT_OQ);
    doubt = _mm256_or_pd(doubt, _mm256_and_pd(against, kit::lanes::AtMidpoint(s)));
    return RoundBitsHalfAway(s);
  }
};

// Hardware: the extended evaluation rounds x * c and then the sum to 64 bits
// before the store rounds to 40. Rounding the double sum h at once gives the
// same Real6 r unless the exact sum, or the two 64-bit roundings, can reach a
// boundary between Real6 values; such lanes are doubted and redone in
// extended precision.
//
// Why the test is sound: the exact sum is h + err + e (the two-sum and the
// product's fused error), and the two 64-bit roundings add at most
// 2^-63 (|p| + |sum|); `reach` bounds the sum of all three with room to
// spare for its own roundings. The boundaries nearest h are the midpoints
// half a unit of r away, except below a power of two, where the grid is
// twice as fine and the midpoint below r lies a quarter unit away. So no
// boundary lies closer to h than `margin - off`, computed exactly; a lane
// whose reach falls short of that rounds as h does. A lane with nothing to
// reach (sum and product zero) is exact.
struct HardLanes {
  VSA_AVX2 static __m256d Step(__m256d x, __m256d c, __m256d sum, __m256d& doubt) {
    const __m256d p = _mm256_mul_pd(x, c);
    const __m256d h = _mm256_add_pd(sum, p);
    const __m256d r = RoundBitsHalfAway(h);
    const __m256d e = _mm256_fmsub_pd(x, c, p);
    const __m256d pp = _mm256_sub_pd(h, sum);
    const __m256d err = _mm256_add_pd(_mm256_sub_pd(sum, _mm256_sub_pd(h, pp)), _mm256_sub_pd(p, pp));
    const __m256d slack = _mm256_mul_pd(_mm256_add_pd(Abs(p), Abs(sum)), _mm256_set1_pd(0x1p-61));
    const __m256d reach = _mm256_add_pd(_mm256_add_pd(Abs(err), Abs(e)), slack);
    const __m256i exponent = _mm256_and_si256(_mm256_castpd_si256(r), _mm256_set1_epi64x(kit::kDoubleExponentMask));
    const __m256d half_unit = _mm256_mul_pd(_mm256_castsi256_pd(exponent), _mm256_set1_pd(kit::kHalfUnitAtOne));
    const __m256i fraction = _mm256_and_si256(_mm256_castpd_si256(r), _mm256_set1_epi64x(kit::kDoubleFractionMask));
    const __m256d power_of_two = _mm256_castsi256_pd(_mm256_cmpeq_epi64(fraction, _mm256_setzero_si256()));
    const __m256d margin = _mm256_blendv_pd(half_unit, _mm256_mul_pd(half_unit, _mm256_set1_pd(0.5)), power_of_two);
    const __m256d off = Abs(_mm256_sub_pd(h, r));
    // A value that reaches a boundary exactly could be rounded away across it.
    const __m256d reaches = _mm256_cmp_pd(reach, _mm256_sub_pd(margin, off), _CMP_GE_OQ);
    const __m256d uncertain = _mm256_cmp_pd(reach, _mm256_setzero_pd(), _CMP_GT_OQ);
    doubt = _mm256_or_pd(doubt, _mm256_and_pd(reaches, uncertain));
    return r;
  }
};

template <class A, class Lanes>
VSA_AVX2 void VectorSums(const double* windowed, const double* sequences, size_t rows, double* sums) {
  __m256d lanes[kVectors];
  for (auto& lane : lanes) lane = _mm256_setzero_pd();
  for (size_t n = 0; n < rows; ++n) {
    const double* row = sequences + n * kSumLanes;
    const __m256d x = _mm256_broadcast_sd(windowed + n);
    __m256d doubt = _mm256_setzero_pd();
    __m256d next[kVectors];
    for (int v = 0; v < kVectors; ++v)
      next[v] = Lanes::Step(x, _mm256_loadu_pd(row + 4 * v), lanes[v], doubt);
    if (__builtin_expect(_mm256_movemask_pd(doubt) != 0, 0)) {
      alignas(32) double exact[kSumLanes];
      for (int v = 0; v < kVectors; ++v) _mm256_store_pd(exact + 4 * v, lanes[v]);
      ExactStep<A>(windowed[n], row, exact);
      for (int v = 0; v < kVectors; ++v) next[v] = _mm256_load_pd(exact + 4 * v);
    }
    std::copy(next, next + kVectors, lanes);
  }
  for (int v = 0; v < kVectors; ++v) _mm256_storeu_pd(sums + 4 * v, lanes[v]);
}

template <class A>
struct LanesOf;
template <>
struct LanesOf<kit::SoftArith> {
  using type = SoftLanes;
};
template <>
struct LanesOf<kit::HardArith> {
  using type = HardLanes;
};

}  // namespace

template <class A>
void ProbeSumsScalar(const double* windowed, const double* sequences, size_t rows, double* sums) {
  std::fill(sums, sums + kSumLanes, 0.0);
  for (size_t n = 0; n < rows; ++n) ExactStep<A>(windowed[n], sequences + n * kSumLanes, sums);
}

template <class A>
void ProbeSumsVector(const double* windowed, const double* sequences, size_t rows, double* sums) {
  VectorSums<A, typename LanesOf<A>::type>(windowed, sequences, rows, sums);
}

template void ProbeSumsVector<kit::HardArith>(const double*, const double*, size_t, double*);
template void ProbeSumsVector<kit::SoftArith>(const double*, const double*, size_t, double*);
template void ProbeSumsScalar<kit::HardArith>(const double*, const double*, size_t, double*);
template void ProbeSumsScalar<kit::SoftArith>(const double*, const double*, size_t, double*);

}  // namespace analysis
