#pragma once
// The tremor band estimate: nine Fourier probes between 8 and 12 Hz, spread
// over 41 points, and the point where their running sum passes half the total.

#include <array>
#include <cstdint>

#include "kit/real6.h"

namespace analyser {

constexpr int kProbeCount = 9;
using ProbeMagnitudes = std::array<kit::Real6, kProbeCount>;

template <class A>
kit::Real6 ProbeMagnitude(uint16_t probe, const kit::Real6* front_half, const kit::Real6* back_half);
// 0..40; a set of nine zero magnitudes gives 0.
template <class A>
uint16_t BandMedian(ProbeMagnitudes magnitudes);
// The nine magnitudes EstimateTremor takes the median of: probes 95, 101, ..., 143.
template <class A>
ProbeMagnitudes MeasureProbes(const kit::Real6* front_half, const kit::Real6* back_half);
template <class A>
uint16_t EstimateTremor(const kit::Real6* front_half, const kit::Real6* back_half);

}  // namespace analyser
