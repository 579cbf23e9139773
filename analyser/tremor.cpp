/*
 * Estimates where in the tremor band a windowed frame has its weight. Nine Fourier probes each
 * give a magnitude, linear interpolation spreads them over 41 points, and the index where the
 * running sum passes half the total is the result. Intermediate values are stored as Real6 at each
 * step, so merging or dropping stores can change the rounding and with it the index.
 */
#include "analyser/tremor.h"

#include "analyser/buffers.h"
#include "kit/arith.h"

namespace analyser {

namespace {
// Eight intervals of five points, plus the last probe itself, make 41.
constexpr int kBandPoints = 41;
constexpr int kPointsPerInterval = 5;
constexpr uint16_t kFirstProbe = 95;
constexpr uint16_t kProbeSpacing = 6;
}  // namespace

// Correlates the frame with a cosine and a sine and returns the length of the resulting vector, so
// the phase of the signal doesn't matter.
template <class A>
kit::Real6 ProbeMagnitude(uint16_t probe, const kit::Real6* front_half, const kit::Real6* back_half) {
  using W = typename A::Work;
  // The angle per sample: probe 95 advances 95/131072 of a full turn each time.
  const kit::Real6 w = A::Store(W(int32_t(probe)) * A::TwoPi() / W(131072.0));
  // The recurrence starts from the angles -2w and -w, so its first output belongs to angle 0: a
  // sine of 0 and a cosine of 1 for the first sample.
  kit::Real6 s2 = A::Store(A::Sin(A::Load(w) * W(-2.0)));
  kit::Real6 s1 = A::Store(A::Sin(-A::Load(w)));
  kit::Real6 c2 = A::Store(A::Cos(A::Load(w) * W(-2.0)));
  kit::Real6 c1 = A::Store(A::Cos(-A::Load(w)));
  // sin(n w) = 2 cos(w) sin((n-1) w) - sin((n-2) w), and likewise for the cosine, so the loop
  // needs no further Sin or Cos calls.
  const kit::Real6 k = A::Store(W(2.0) * A::Load(c1));
  kit::Real6 sum_c, sum_s;
  // The recurrence and both sums run on unbroken from the front half into the back half.
  for (const kit::Real6* half : {front_half, back_half}) {
    for (size_t i = 0; i < kHalfSamples; ++i) {
      const kit::Real6 s0 = A::Store(A::Load(k) * A::Load(s1) - A::Load(s2));
      s2 = s1;
      s1 = s0;
      const kit::Real6 c0 = A::Store(A::Load(k) * A::Load(c1) - A::Load(c2));
      c2 = c1;
      c1 = c0;
      const W x = A::Load(half[i]);
      sum_c = A::Store(A::Load(sum_c) + x * A::Load(c0));
      sum_s = A::Store(A::Load(sum_s) + x * A::Load(s0));
    }
  }
  const W c = A::Load(sum_c), s = A::Load(sum_s);
  return A::Store(A::Sqrt(c * c + s * s));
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
    // Magnitudes 10 and 20 give a step of 2 and the points 10, 12, 14, 16 and 18; the 20 opens the
    // next interval.
    const kit::Real6 step = A::Store((A::Load(m[i + 1]) - A::Load(m[i])) / W(5.0));
    for (int j = 0; j < kPointsPerInterval; ++j)
      interval[j] = A::Store(A::Load(m[i]) + W(j) * A::Load(step));
  }
  // No interval writes the last point, since each stops short of its right-hand probe.
  points[kBandPoints - 1] = m[kProbeCount - 1];

  kit::Real6 total;
  for (const kit::Real6 point : points) total = A::Store(A::Load(total) + A::Load(point));
  const kit::Real6 half = A::Store(A::Load(total) / W(2.0));
  kit::Real6 acc;
  for (uint16_t k = 0; k < kBandPoints; ++k) {
    acc = A::Store(A::Load(acc) + A::Load(points[k]));
    // With 41 points of 1 the half is 20.5, and the sum first exceeds it at 21, which gives the
    // middle index 20.
    if (acc > half) return k;
  }
  // Only a silent frame, whose total is 0, runs out of points.
  return 0;
}

template <class A>
ProbeMagnitudes MeasureProbes(const kit::Real6* front_half, const kit::Real6* back_half) {
  ProbeMagnitudes magnitudes;
  for (int i = 0; i < kProbeCount; ++i)
    magnitudes[i] = ProbeMagnitude<A>(uint16_t(kFirstProbe + kProbeSpacing * i), front_half, back_half);
  return magnitudes;
}

template <class A>
uint16_t EstimateTremor(const kit::Real6* front_half, const kit::Real6* back_half) {
  return BandMedian<A>(MeasureProbes<A>(front_half, back_half));
}

#define VSA_INSTANTIATE(A)                                                                  \
  template kit::Real6 ProbeMagnitude<A>(uint16_t, const kit::Real6*, const kit::Real6*); \
  template uint16_t BandMedian<A>(ProbeMagnitudes);                                         \
  template ProbeMagnitudes MeasureProbes<A>(const kit::Real6*, const kit::Real6*);          \
  template uint16_t EstimateTremor<A>(const kit::Real6*, const kit::Real6*);
// The template bodies are in this .cpp, so both arithmetics have to be instantiated here for other
// sources to link.
VSA_INSTANTIATE(kit::HardArith)
VSA_INSTANTIATE(kit::SoftArith)
#undef VSA_INSTANTIATE

}  // namespace analyser
