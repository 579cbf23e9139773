#include "analysis/level_statistics.h"

#include <algorithm>

#include "analysis/frame_geometry.h"
#include "analysis/tremor_band.h"
#include "kit/arith.h"
#include "kit/runtime_error.h"
#include "kit/vector_real6.h"

namespace analysis {

namespace {

// The centre block runs on from the front half into the back half.
constexpr size_t kCentreBackEnd = kCentreStart + kBlockSamples - kHalfSamples;

uint16_t NarrowToWord(int32_t value) {
  VSA_RANGE_CHECK(value >= 0 && value <= 65535);
  return uint16_t(value);
}

template <class A>
uint16_t PercentThreshold(const FileStats& stats, uint16_t percent) {
  using W = typename A::Work;
  const kit::Real6 d = A::Store(W(int32_t(stats.highest_index) - int32_t(stats.lowest_index)));
  const kit::Real6 x = A::Store((A::Load(d) * W(int32_t(percent)) + W(1.0)) / W(100.0) +
                                W(int32_t(stats.lowest_index)));
  return NarrowToWord(A::Round(A::Load(x)));
}

template <class A>
kit::Real6 LevelStep(kit::Real6 sum, kit::Real6 x) {
  return A::Store(A::Load(sum) + A::Abs(A::Load(x)));
}

template <class A>
kit::Real6 LevelStart() {
  return A::Store(typename A::Work(1.0));
}

// The sum of four frames, one to a lane. Every addend is a magnitude and
// the sum starts at 1, so it stays clear of underflow, and below 2^31 of
// overflow. The software build rounds each sum once from its double and
// that double's error. The hardware build rounds the exact sum S to 64 bits
// before the store rounds that to a Real6; the two roundings differ from
// rounding S once only where the 64-bit value is a midpoint between Real6
// values that S is not (a midpoint lies between S and any value S rounds
// to farther off). That 64-bit value is then also the double nearest S, so
// a lane whose double is a midpoint and inexact is redone one by one.
template <class A>
VSA_AVX2 void LevelLanes(const kit::Real6* const* windowed, kit::Real6* sums) {
  const double* w[4];
  for (int f = 0; f < 4; ++f) w[f] = kit::ValuesOf(windowed[f]);
  __m256d sum = _mm256_set1_pd(LevelStart<A>().Value());
  for (size_t i = kCentreStart; i < kCentreStart + kBlockSamples; ++i) {
    const __m256d x = kit::lanes::Abs(_mm256_set_pd(w[3][i], w[2][i], w[1][i], w[0][i]));
    __m256d error;
    const __m256d s = kit::lanes::TwoSum(sum, x, error);
    const __m256d next = kit::lanes::RoundToReal6(s, error);
    const __m256d inexact = _mm256_cmp_pd(error, _mm256_setzero_pd(), _CMP_NEQ_OQ);
    const int doubted = A::kSoftware ? 0 : _mm256_movemask_pd(_mm256_and_pd(inexact, kit::lanes::AtMidpoint(s)));
    if (__builtin_expect(doubted == 0, 1)) {
      sum = next;
      continue;
    }
    alignas(32) kit::Real6 lanes[4];
    _mm256_store_pd(kit::ValuesOf(lanes), sum);
    for (int f = 0; f < 4; ++f) lanes[f] = LevelStep<A>(lanes[f], windowed[f][i]);
    sum = _mm256_load_pd(kit::ValuesOf(lanes));
  }
  _mm256_storeu_pd(kit::ValuesOf(sums), sum);
}

}  // namespace

template <class A>
kit::Real6 LevelSum(const kit::Real6* front_half, const kit::Real6* back_half) {
  kit::Real6 sum = LevelStart<A>();
  for (size_t i = kCentreStart; i < kHalfSamples; ++i) sum = LevelStep<A>(sum, front_half[i]);
  for (size_t i = 0; i < kCentreBackEnd; ++i) sum = LevelStep<A>(sum, back_half[i]);
  return sum;
}

template <class A>
uint16_t LevelOfSum(kit::Real6 sum) {
  sum = A::Store(A::Load(sum) / typename A::Work(8192.0));
  return NarrowToWord(A::Round(A::Load(sum)));
}

template <class A>
uint16_t FrameLevel(const kit::Real6* front_half, const kit::Real6* back_half) {
  return LevelOfSum<A>(LevelSum<A>(front_half, back_half));
}

template <class A>
void LevelSumsVector(const kit::Real6* const* windowed, size_t frames, kit::Real6* sums) {
  // Lanes past the last frame repeat it.
  const kit::Real6* lanes[4];
  for (size_t f = 0; f < 4; ++f) lanes[f] = windowed[std::min(f, frames - 1)];
  kit::Real6 all[4];
  LevelLanes<A>(lanes, all);
  std::copy(all, all + frames, sums);
}

uint16_t MeanLevel(uint16_t frame_count, const uint16_t* level_track) {
  VSA_RANGE_CHECK(frame_count >= 1 && frame_count <= kTrackEntries);
  int32_t level_sum = 0;
  for (uint16_t i = 0; i < frame_count; ++i) level_sum += level_track[i];
  return uint16_t(level_sum / frame_count);
}

template <class A>
FileStats FileStatistics(uint16_t frame_count, uint16_t* tremor_track, const uint16_t* level_track,
                         const Threshold& threshold) {
  using W = typename A::Work;
  const uint16_t mean_level = MeanLevel(frame_count, level_track);

  FileStats stats;
  stats.lowest_index = kTopIndex;
  uint16_t kept_count = frame_count;
  uint32_t index_sum = 0;
  for (uint16_t i = 0; i < frame_count; ++i) {
    if (level_track[i] < mean_level) {
      tremor_track[i] = 0;
      --kept_count;
      continue;
    }
    const uint16_t index = tremor_track[i];
    index_sum += index;
    if (index > stats.highest_index) stats.highest_index = index;
    if (index < stats.lowest_index) stats.lowest_index = index;
  }
  stats.average_index = NarrowToWord(A::Round(W(index_sum) / W(int32_t(kept_count))));
  stats.threshold_index =
      threshold.percent_mode ? PercentThreshold<A>(stats, threshold.percent) : threshold.index;
  return stats;
}

#define VSA_INSTANTIATE(A)                                                             \
  template uint16_t FrameLevel<A>(const kit::Real6*, const kit::Real6*);               \
  template kit::Real6 LevelSum<A>(const kit::Real6*, const kit::Real6*);              \
  template uint16_t LevelOfSum<A>(kit::Real6);                                         \
  template void LevelSumsVector<A>(const kit::Real6* const*, size_t, kit::Real6*);     \
  template FileStats FileStatistics<A>(uint16_t, uint16_t*, const uint16_t*, const Threshold&);
VSA_INSTANTIATE(kit::HardArith)
VSA_INSTANTIATE(kit::SoftArith)
#undef VSA_INSTANTIATE

}  // namespace analysis
