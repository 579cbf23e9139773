#pragma once
// The track's own marks on the plot. A track that fits the plot's width is
// drawn frame by frame: the tremor index as a step line, faint for every
// frame and strong for the kept ones, the level as filled steps. A longer one
// is drawn per pixel column: the range of all its frames' indexes faint, the
// range of its kept frames' and their median over it, the highest level of
// all and of the kept frames; a range bar reaches on to its left
// neighbour's, as a step line would. Marked stretches are shaded in both, never
// narrower than kLeastMarkWidth.

#include <string>

#include "zolvextrack/file_track.h"
#include "zolvextrack/plot_layout.h"

namespace zolvextrack {

constexpr double kLeastMarkWidth = 3;

struct TrackDrawing {
  std::string marks;   // shading under the grid
  std::string tremor;  // in the upper panel
  std::string level;   // in the lower panel
};

bool DrawnByColumns(const FileTrack& track);

TrackDrawing DrawTrack(const Scales& s, const FileTrack& track);

}  // namespace zolvextrack
