#pragma once
// A frame's level and the file statistics over its frames.

#include <cstddef>
#include <cstdint>

#include "kit/real6.h"

namespace analysis {

template <class A>
uint16_t FrameLevel(const kit::Real6* front_half, const kit::Real6* back_half);

// FrameLevel in two steps: the running sum of the centre's magnitudes, and
// the level of that sum.
template <class A>
kit::Real6 LevelSum(const kit::Real6* front_half, const kit::Real6* back_half);
template <class A>
uint16_t LevelOfSum(kit::Real6 sum);

// The level sums of `frames` frames (1 to 4), frame f windowed at
// windowed[f] (kFrameSamples reals), one frame to a lane (AVX2, see
// lanes::Available); each equals LevelSum's.
template <class A>
void LevelSumsVector(const kit::Real6* const* windowed, size_t frames, kit::Real6* sums);

struct FileStats {
  uint16_t highest_index = 0;
  uint16_t lowest_index = 0;
  uint16_t average_index = 0;
  uint16_t threshold_index = 0;  // in percent mode this file's; else the given one
};

struct Threshold {
  bool percent_mode = false;
  uint16_t percent = 0;  // ThresholdPercent, 1..99, in percent mode
  uint16_t index = 0;    // ThresholdIndex, 0..40, in absolute mode
};

// The file's mean level, truncated: frames below it are gated out as quiet.
uint16_t MeanLevel(uint16_t frame_count, const uint16_t* level_track);

// Gates the quiet frames of tremor_track to 0 and finds the file's figures.
template <class A>
FileStats FileStatistics(uint16_t frame_count, uint16_t* tremor_track, const uint16_t* level_track,
                         const Threshold& threshold);

}  // namespace analysis
