#pragma once
// The tremor band estimate: nine Fourier probes between 8 and 12 Hz, spread
// over 41 points, and the point where their running sum passes half the total.

#include <array>
#include <cstdint>

#include "kit/real6.h"

namespace analysis {

constexpr int kProbeCount = 9;
using ProbeMagnitudes = std::array<kit::Real6, kProbeCount>;

// Probe a measures at the angular step w = a x 2 pi / 131072 per sample.
// Probe i of the nine (0..8) is a = 95 + 6 i.
uint16_t ProbeNumber(int i);

// sin(n w) and cos(n w) for n = 0, 1, ... from the three-term recurrence
// seeded one and two steps before sample 0, every value rounded on store.
template <class A>
class ProbeRecurrence {
 public:
  explicit ProbeRecurrence(uint16_t probe);
  void Next(kit::Real6& s0, kit::Real6& c0);

 private:
  kit::Real6 k_, s1_, s2_, c1_, c2_;
};

// sqrt(SumC^2 + SumS^2), the magnitude of a probe's Fourier sum.
template <class A>
kit::Real6 MagnitudeOfSums(kit::Real6 sum_c, kit::Real6 sum_s);

// 0..40; a set of nine zero magnitudes gives 0.
template <class A>
uint16_t BandMedian(ProbeMagnitudes magnitudes);

}  // namespace analysis
