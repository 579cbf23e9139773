#pragma once
// The plot of one file's track as a self-contained SVG page (960 x 540):
// the tremor frequency per frame as a step line, frames the level gate
// dropped drawn faint, marked frames shaded, the threshold and the file's
// highest, lowest and average index as lines, the level in a panel below.
// A track with more frames than the panels have pixel columns is drawn per
// column instead (track_drawing.h).

#include <string>

#include "analysis/file_track.h"

namespace zolvextrack {

// `name` is any bytes (a file name); the plot shows it safely.
std::string TrackPlotSvg(const std::string& name, const analysis::FileTrack& track);

}  // namespace zolvextrack
