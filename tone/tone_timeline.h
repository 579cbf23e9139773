#pragma once
// Time and the 10 Hz part of every sample depend only on the sample index, so
// they are the same in every step and computed once for all of them.

#include <array>

#include "tone/tone_synthesis.h"
#include "kit/real6.h"

namespace tone {

// Whole blocks of 64 samples; the entries past the tone go on with the
// same sums and are never written out.
constexpr int kToneBlock = 64;
constexpr int kTimelineLength = (kToneSampleCount + kToneBlock - 1) / kToneBlock * kToneBlock;

struct Timeline {
  std::array<kit::Real6, kTimelineLength> time;       // t of sample i, summed step by step
  std::array<kit::Real6, kTimelineLength> ten_hertz;  // 64 * (sin x2 + cos x2)
};

// Filled on first use. Trivially destructible: worker threads may still read
// it while the process ends.
const Timeline& SharedTimeline();

}  // namespace tone
