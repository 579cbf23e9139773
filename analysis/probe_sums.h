#pragma once
// The eighteen running sums of a frame (SumC and SumS of the nine probes)
// over precomputed probe sequences, each step rounded exactly as the
// arithmetic A rounds `sum := sum + x * c`. Values are Real6 values held as
// doubles.

#include <cstddef>

namespace analysis {

constexpr size_t kSumCount = 18;
constexpr size_t kSumLanes = 20;  // a row of the sequences: the sums padded to whole vectors

// sequences: `rows` rows (kFrameSamples for a frame) of kSumLanes values, row n = (cos, sin) of
// n w for each probe, then two zeros. sums: kSumLanes values out.
template <class A>
void ProbeSumsScalar(const double* windowed, const double* sequences, size_t rows, double* sums);

// Four lanes at a time (AVX2 and FMA, see lanes::Available) with a
// speculative rounding that is checked each sample and redone exactly where
// it could differ, so the sums equal ProbeSumsScalar's. Needs every nonzero
// product x * c at least 2^-88 in magnitude, which keeps every sum clear of
// underflow.
template <class A>
void ProbeSumsVector(const double* windowed, const double* sequences, size_t rows, double* sums);

}  // namespace analysis
