#pragma once
// The file's figures in words, for the summary line and the plot.

#include <cstdint>
#include <string>

#include "analysis/file_track.h"

namespace tables {

struct FrameCounts {
  size_t frames = 0, kept = 0, marked = 0;
};
FrameCounts CountFrames(const analysis::FileTrack& track);

// "12 frames", "1 frame"
std::string FrameCountText(size_t frames);

// "highest 11.2 Hz"
std::string FigureText(const std::string& what, uint16_t index);

// "10.6 Hz = 80%" for a percentage, "10.0 Hz" for a threshold in hertz.
std::string ThresholdCaption(const analysis::FileTrack& track);

// "threshold 10.6 Hz = 80%, highest 11.2 Hz, lowest 8.9 Hz, average 10.1 Hz"
// with `separator` in place of ", ".
std::string FiguresText(const analysis::FileTrack& track, const std::string& separator);

// "NAME: 12 frames, threshold 10.6 Hz = 80%, highest 11.2 Hz, ..."
std::string TrackSummary(const std::string& name, const analysis::FileTrack& track);

}  // namespace tables
