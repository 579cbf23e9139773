/*
 * Finds the time and level ranges the plot's axes must cover; the track needs at least one frame.
 */
#include "zolvextrack/plot_layout.h"

#include <algorithm>
#include <cmath>

#include "zolvextrack/axis.h"

namespace zolvextrack {

Scales ScalesFor(const analysis::FileTrack& track) {
  const size_t last = track.frames.size() - 1;
  uint16_t loudest = 0;
  for (const analysis::TrackFrame& frame : track.frames) loudest = std::max(loudest, frame.level);
  const double level_step = NiceStep(loudest, 2);
  const double seconds =
      static_cast<double>(last * analysis::kBlockSamples + analysis::kFrameSamples) / analysis::kSampleRate;
  // Rounds up to a whole step: loudest 450 with step 200 gives 600. A silent track still gets a
  // top of 1, so the scale has a height.
  return Scales{seconds, std::max(1.0, std::ceil(loudest / level_step) * level_step)};
}

}  // namespace zolvextrack
