#pragma once
// The eighteen running sums of a frame (SumC and SumS of the nine probes)
// over precomputed probe sequences, each step rounded exactly as the
// arithmetic A rounds `sum := sum + x * c`. Values are Real6 values held as
// doubles.

#include <cstddef>

namespace analysis {

constexpr size_t kSumCount = 18;
constexpr size_t kSumLanes = 20;  // a row of the sequences: the sums padded to whole vectors
// Frames whose sums one pass over the sequences gives at once: every frame
// starts its probes at the same phase, so they share each row.
constexpr size_t kGroupFrames = 4;

// sequences: `rows` rows (kFrameSamples for a frame) of kSumLanes values, row n = (cos, sin) of
// n w for each probe, then two zeros. sums: kSumLanes values out.
template <class A>
void ProbeSumsScalar(const double* windowed, const double* sequences, size_t rows, double* sums);

// The sums of `frames` frames (1 to kGroupFrames), frame f's windowed values
// at windowed[f] and its sums to sums[f], four lanes at a time (AVX2 and
// FMA, see lanes::Available). Each sum equals ProbeSumsScalar's. Needs every
// nonzero product x * c at least 2^-88 in magnitude, which keeps every sum
// clear of underflow.
template <class A>
void ProbeSumsVector(const double* const* windowed, size_t frames, const double* sequences, size_t rows,
                     double* const* sums);

}  // namespace analysis
