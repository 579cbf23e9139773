#include "analysis/level_statistics.h"

#include "analysis/frame_geometry.h"
#include "analysis/tremor_band.h"
#include "kit/arith.h"
#include "kit/runtime_error.h"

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

}  // namespace

template <class A>
uint16_t FrameLevel(const kit::Real6* front_half, const kit::Real6* back_half) {
  using W = typename A::Work;
  kit::Real6 sum = A::Store(W(1.0));
  for (size_t i = kCentreStart; i < kHalfSamples; ++i)
    sum = A::Store(A::Load(sum) + A::Abs(A::Load(front_half[i])));
  for (size_t i = 0; i < kCentreBackEnd; ++i)
    sum = A::Store(A::Load(sum) + A::Abs(A::Load(back_half[i])));
  sum = A::Store(A::Load(sum) / W(8192.0));
  return NarrowToWord(A::Round(A::Load(sum)));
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
  template FileStats FileStatistics<A>(uint16_t, uint16_t*, const uint16_t*, const Threshold&);
VSA_INSTANTIATE(kit::HardArith)
VSA_INSTANTIATE(kit::SoftArith)
#undef VSA_INSTANTIATE

}  // namespace analysis
