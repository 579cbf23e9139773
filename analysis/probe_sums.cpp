#include "analysis/probe_sums.h"

#include <algorithm>

#include "kit/arith.h"
#include "kit/vector_real6.h"

namespace analysis {

namespace {

template <class A>
double ExactLaneStep(double x, double c, double sum) {
  using kit::Real6;
  return A::Store(A::Load(Real6::Exact(sum)) + A::Load(Real6::Exact(x)) * A::Load(Real6::Exact(c))).Value();
}

constexpr int kVectors = kSumLanes / 4;
// Rows taken per pass over one vector of lanes: the block's rows stay in
// the first-level cache while the passes over its other vectors read them.
constexpr size_t kBlockRows = 64;

using kit::lanes::Abs;

// Software: t := x * c rounded, sum := sum + t rounded. The double product
// p misses the exact one by at most half a unit in its last place. Every
// boundary between Real6 values is a double whose dropped bits read the
// half pattern (kit/real6_grid.h): one in p's binade lies a whole number of
// p's units away, at least 1 unless p is that boundary; one in a
// neighbouring binade at least 2^11 units away. So unless p is a midpoint,
// which is doubted, the exact product rounds as p does. The sum is rounded
// exactly, from its double and that double's error.
struct SoftLanes {
  static constexpr bool kDoubts = true;
  static constexpr int kChains = 12;  // chains of some thirty cycles: the fastest count measured
  VSA_AVX2 static __m256d Step(__m256d x, __m256d c, __m256d sum, __m256d& doubt) {
    const __m256d p = _mm256_mul_pd(x, c);
    doubt = _mm256_or_pd(doubt, kit::lanes::AtMidpoint(p));
    return kit::lanes::RoundedSum(sum, kit::lanes::RoundBitsHalfAway(p));
  }
};

// Hardware: the extended evaluation rounds x * c to 64 bits, then the sum,
// and the store rounds that to a Real6 r. Here h is the exact sum
// S = sum + x * c rounded once to a double (a fused multiply-add), and r is
// h rounded at once.
//
// Why the test is sound: the two 64-bit roundings move S by at most
// 2^-64 (|x c| + |S|) (1 + 2^-63). Where |sum| <= 2^8 |h|, |x c| <=
// |S| + |sum| <= 257.01 |h|, so they move it by less than 2^-55.98 |h|, which
// is below 0.13 units in the last place of h; with the half unit of h's own
// rounding, the extended value lies within 0.63 units of h. Every boundary
// between Real6 values is a double whose dropped bits read the half pattern
// (kit/real6_grid.h): one in h's binade lies a whole number of h's units
// away, at least 1 unless h is that boundary; one in a neighbouring binade
// lies at least 2^11 units away. So where h is no boundary and there is no
// cancellation beyond 2^8, the extended value rounds as h does. A lane
// with sum and product zero has h = 0 and is exact; h = 0 from a nonzero
// sum is a cancellation and doubted.
struct HardLanes {
  static constexpr bool kDoubts = true;
  static constexpr int kChains = 8;  // chains of six cycles, each kept twice for a doubt: the fastest measured
  VSA_AVX2 static __m256d Step(__m256d x, __m256d c, __m256d sum, __m256d& doubt) {
    const __m256d h = _mm256_fmadd_pd(x, c, sum);
    const __m256d cancelled = _mm256_cmp_pd(Abs(sum), _mm256_mul_pd(Abs(h), _mm256_set1_pd(0x1p8)), _CMP_GT_OQ);
    doubt = _mm256_or_pd(doubt, _mm256_or_pd(cancelled, kit::lanes::AtMidpoint(h)));
    return kit::lanes::RoundBitsHalfAway(h);
  }
};

// The step of one frame's lanes with those in doubt redone one by one.
template <class A, class Lanes>
VSA_AVX2 __m256d Redone(double x, const double* c, __m256d sum, __m256d fast) {
  __m256d doubt = _mm256_setzero_pd();
  Lanes::Step(_mm256_set1_pd(x), _mm256_loadu_pd(c), sum, doubt);
  const int doubted = _mm256_movemask_pd(doubt);
  if (doubted == 0) return fast;
  alignas(32) double before[4], after[4];
  _mm256_store_pd(before, sum);
  _mm256_store_pd(after, fast);
  for (int i = 0; i < 4; ++i)
    if (doubted & (1 << i)) after[i] = ExactLaneStep<A>(x, c[i], before[i]);
  return _mm256_load_pd(after);
}

// kWidth vectors of lanes from vector `first` on, of every frame, over the
// rows from `start` to `end`: each lane's sum is a chain of dependent steps,
// and the frames times the vectors are the chains in flight at once. The
// loops over them are unrolled so that every chain stays in a register.
template <class A, class Lanes, size_t kFrames, int kWidth>
VSA_AVX2 void ChunkSums(const double* const* windowed, const double* sequences, size_t start, size_t end,
                        int first, double (*totals)[kSumLanes]) {
  __m256d lanes[kFrames][kWidth];
  #pragma GCC unroll 8
  for (size_t f = 0; f < kFrames; ++f)
    #pragma GCC unroll 8
    for (int v = 0; v < kWidth; ++v) lanes[f][v] = _mm256_load_pd(totals[f] + 4 * (first + v));
  for (size_t n = start; n < end; ++n) {
    const double* c = sequences + n * kSumLanes + 4 * first;
    __m256d rows[kWidth];
    #pragma GCC unroll 8
    for (int v = 0; v < kWidth; ++v) rows[v] = _mm256_loadu_pd(c + 4 * v);
    __m256d doubt = _mm256_setzero_pd();
    __m256d next[kFrames][kWidth];
    #pragma GCC unroll 8
    for (size_t f = 0; f < kFrames; ++f) {
      const __m256d x = _mm256_broadcast_sd(windowed[f] + n);
      #pragma GCC unroll 8
      for (int v = 0; v < kWidth; ++v) next[f][v] = Lanes::Step(x, rows[v], lanes[f][v], doubt);
    }
    if (Lanes::kDoubts && __builtin_expect(_mm256_movemask_pd(doubt) != 0, 0)) {
      #pragma GCC unroll 8
      for (size_t f = 0; f < kFrames; ++f)
        #pragma GCC unroll 8
        for (int v = 0; v < kWidth; ++v)
          next[f][v] = Redone<A, Lanes>(windowed[f][n], c + 4 * v, lanes[f][v], next[f][v]);
    }
    #pragma GCC unroll 8
    for (size_t f = 0; f < kFrames; ++f)
      #pragma GCC unroll 8
      for (int v = 0; v < kWidth; ++v) lanes[f][v] = next[f][v];
  }
  #pragma GCC unroll 8
  for (size_t f = 0; f < kFrames; ++f)
    #pragma GCC unroll 8
    for (int v = 0; v < kWidth; ++v) _mm256_store_pd(totals[f] + 4 * (first + v), lanes[f][v]);
}

// Enough chains in flight to hide the latency of a step, and no more than
// the registers hold.
template <class Lanes>
constexpr int ChunkWidth(size_t frames) {
  return std::max(1, std::min(kVectors, Lanes::kChains / int(frames)));
}

template <class A, class Lanes, size_t kFrames>
VSA_AVX2 void GroupSums(const double* const* windowed, const double* sequences, size_t rows,
                        double* const* sums) {
  constexpr int kWidth = ChunkWidth<Lanes>(kFrames);
  alignas(32) double totals[kFrames][kSumLanes] = {};
  for (size_t start = 0; start < rows; start += kBlockRows) {
    const size_t end = std::min(rows, start + kBlockRows);
    int first = 0;
    for (; first + kWidth <= kVectors; first += kWidth)
      ChunkSums<A, Lanes, kFrames, kWidth>(windowed, sequences, start, end, first, totals);
    if constexpr (kVectors % kWidth != 0)
      ChunkSums<A, Lanes, kFrames, kVectors % kWidth>(windowed, sequences, start, end, first, totals);
  }
  for (size_t f = 0; f < kFrames; ++f) std::copy(totals[f], totals[f] + kSumLanes, sums[f]);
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
  for (size_t n = 0; n < rows; ++n)
    for (size_t k = 0; k < kSumLanes; ++k)
      sums[k] = ExactLaneStep<A>(windowed[n], sequences[n * kSumLanes + k], sums[k]);
}

template <class A>
void ProbeSumsVector(const double* const* windowed, size_t frames, const double* sequences, size_t rows,
                     double* const* sums) {
  using Lanes = typename LanesOf<A>::type;
  switch (frames) {
    case 1: return GroupSums<A, Lanes, 1>(windowed, sequences, rows, sums);
    case 2: return GroupSums<A, Lanes, 2>(windowed, sequences, rows, sums);
    case 3: return GroupSums<A, Lanes, 3>(windowed, sequences, rows, sums);
    default: return GroupSums<A, Lanes, kGroupFrames>(windowed, sequences, rows, sums);
  }
}

#define VSA_INSTANTIATE(A)                                                                     \
  template void ProbeSumsVector<A>(const double* const*, size_t, const double*, size_t, double* const*); \
  template void ProbeSumsScalar<A>(const double*, const double*, size_t, double*);
VSA_INSTANTIATE(kit::HardArith)
VSA_INSTANTIATE(kit::SoftArith)
#undef VSA_INSTANTIATE

}  // namespace analysis
