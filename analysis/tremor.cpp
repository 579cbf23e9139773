/*
 * Estimates where in the tremor band the strength of a windowed frame is centred. Each probe
 * multiplies the frame by a cosine and a sine made by recurrence, and the two sums become one
 * magnitude. BandMedian interpolates between the magnitudes and returns the point where their
 * running sum passes half the total. Sums and oscillator values are rounded at each store, so the
 * order of operations is part of the result.
 */
#include "analysis/tremor.h"

#include "analysis/frame_geometry.h"
#include "analysis/reference.h"
#include "analysis/tremor_band.h"
#include "kit/arith.h"

namespace analysis {

namespace {
constexpr int kPointsPerInterval = 5;
constexpr uint16_t kFirstProbe = 95;
constexpr uint16_t kProbeSpacing = 6;
// Probe a turns by a / kProbeTurn of a circle per sample: probe 95 near 8 Hz.
constexpr double kProbeTurn = 131072.0;
}  // namespace

template <class A>
ProbeRecurrence<A>::ProbeRecurrence(uint16_t probe) {
  using W = typename A::Work;
  // A frame of 16384 samples is an eighth of kProbeTurn, so probe 95 makes 95 / 8 = 11.875 turns
  // in it.
  const kit::Real6 w = A::Store(W(int32_t(probe)) * A::TwoPi() / W(kProbeTurn));
  // The state starts at samples -2 and -1, so that the first Next yields sample 0: sine 0 and
  // cosine 1, up to rounding.
  s2_ = A::Store(A::Sin(A::Load(w) * W(-2.0)));
  s1_ = A::Store(A::Sin(-A::Load(w)));
  c2_ = A::Store(A::Cos(A::Load(w) * W(-2.0)));
  c1_ = A::Store(A::Cos(-A::Load(w)));
  k_ = A::Store(W(2.0) * A::Load(c1_));
}

template <class A>
void ProbeRecurrence<A>::Next(kit::Real6& s0, kit::Real6& c0) {
  // sin(nw) = 2 cos(w) sin((n-1)w) - sin((n-2)w), and the cosine likewise. The newer value must
  // move to s2_ before s1_ is overwritten.
  s0 = A::Store(A::Load(k_) * A::Load(s1_) - A::Load(s2_));
  s2_ = s1_;
  s1_ = s0;
  c0 = A::Store(A::Load(k_) * A::Load(c1_) - A::Load(c2_));
  c2_ = c1_;
  c1_ = c0;
}

template <class A>
kit::Real6 MagnitudeOfSums(kit::Real6 sum_c, kit::Real6 sum_s) {
  const typename A::Work c = A::Load(sum_c), s = A::Load(sum_s);
  // Combining the squares makes the result independent of the phase at which the oscillation meets
  // the frame.
  return A::Store(A::Sqrt(c * c + s * s));
}

uint16_t ProbeNumber(int i) { return uint16_t(kFirstProbe + kProbeSpacing * i); }

template <class A>
kit::Real6 ProbeMagnitude(uint16_t probe, const kit::Real6* front_half, const kit::Real6* back_half) {
  using W = typename A::Work;
  ProbeRecurrence<A> recurrence(probe);
  kit::Real6 sum_c, sum_s;
  // The recurrence and both sums run on unbroken from the front half into the back half.
  for (const kit::Real6* half : {front_half, back_half}) {
    for (size_t i = 0; i < kHalfSamples; ++i) {
      kit::Real6 s0, c0;
      recurrence.Next(s0, c0);
      const W x = A::Load(half[i]);
      // Storing after each addition rounds the running sum to a Real6; keeping it in Work across
      // samples could change the last digits.
      sum_c = A::Store(A::Load(sum_c) + x * A::Load(c0));
      sum_s = A::Store(A::Load(sum_s) + x * A::Load(s0));
    }
  }
  return MagnitudeOfSums<A>(sum_c, sum_s);
}

template <class A>
uint16_t BandMedian(ProbeMagnitudes m) {
  using W = typename A::Work;
  kit::Real6 points[kBandPoints];
  for (int i = 0; i + 1 < kProbeCount; ++i) {
    kit::Real6* interval = points + kPointsPerInterval * i;
    if (m[i] == m[i + 1]) {
      for (int j = 0; j < kPointsPerInterval; ++j) interval[j] = m[i];
      continue;
    }
    // Magnitudes 10 and 20 give step 2 and points 10, 12, 14, 16, 18; the 20 opens the next
    // interval, or closes the band after the last one.
    const kit::Real6 step = A::Store((A::Load(m[i + 1]) - A::Load(m[i])) / W(5.0));
    for (int j = 0; j < kPointsPerInterval; ++j)
      interval[j] = A::Store(A::Load(m[i]) + W(j) * A::Load(step));
  }
  points[kBandPoints - 1] = m[kProbeCount - 1];

  kit::Real6 total;
  for (const kit::Real6 point : points) total = A::Store(A::Load(total) + A::Load(point));
  const kit::Real6 half = A::Store(A::Load(total) / W(2.0));
  kit::Real6 acc;
  for (uint16_t k = 0; k < kBandPoints; ++k) {
    acc = A::Store(A::Load(acc) + A::Load(points[k]));
    // With 41 points of 1 the half is 20.5, first exceeded by the 21st point, so 20 is returned.
    // The strict comparison keeps a zero total from matching at once.
    if (acc > half) return k;
  }
  // Only a silent frame, whose total is 0, runs out of points.
  return 0;
}

template <class A>
ProbeMagnitudes MeasureProbes(const kit::Real6* front_half, const kit::Real6* back_half) {
  ProbeMagnitudes magnitudes;
  for (int i = 0; i < kProbeCount; ++i)
    magnitudes[i] = ProbeMagnitude<A>(ProbeNumber(i), front_half, back_half);
  return magnitudes;
}

template <class A>
uint16_t EstimateTremor(const kit::Real6* front_half, const kit::Real6* back_half) {
  return BandMedian<A>(MeasureProbes<A>(front_half, back_half));
}

// The template bodies are visible only here, so a template used from other sources needs a line in
// this list for both arithmetics.
#define VSA_INSTANTIATE(A)                                                                  \
  template class ProbeRecurrence<A>;                                                        \
  template kit::Real6 MagnitudeOfSums<A>(kit::Real6, kit::Real6);                           \
  template kit::Real6 ProbeMagnitude<A>(uint16_t, const kit::Real6*, const kit::Real6*); \
  template uint16_t BandMedian<A>(ProbeMagnitudes);                                         \
  template ProbeMagnitudes MeasureProbes<A>(const kit::Real6*, const kit::Real6*);          \
  template uint16_t EstimateTremor<A>(const kit::Real6*, const kit::Real6*);
VSA_INSTANTIATE(kit::HardArith)
VSA_INSTANTIATE(kit::SoftArith)
#undef VSA_INSTANTIATE

}  // namespace analysis
