#pragma once
// The analyser's seven buffers, taken once at start-up in this order and
// released in reverse order exactly once.

#include <cstddef>
#include <cstdint>

#include "analysis/frame_geometry.h"
#include "kit/real6.h"

namespace analysis {

struct AnalysisBuffers {
  int16_t* raw_frame = nullptr;        // RawFrame, kFrameSamples
  kit::Real6* front_half = nullptr;    // FrontHalf, kHalfSamples
  kit::Real6* back_half = nullptr;     // BackHalf, kHalfSamples
  kit::Real6* window_front = nullptr;  // WindowFront, kHalfSamples
  kit::Real6* window_back = nullptr;   // WindowBack, kHalfSamples
  uint16_t* tremor_track = nullptr;    // TremorTrack, kTrackEntries
  uint16_t* level_track = nullptr;     // LevelTrack, kTrackEntries
};

// A block the heap cannot supply is run-time error 203.
void AllocateBuffers(AnalysisBuffers& buffers);
void ReleaseBuffers(AnalysisBuffers& buffers);

}  // namespace analysis
