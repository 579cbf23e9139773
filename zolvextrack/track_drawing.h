#pragma once
// The track's own marks on the plot. A track that fits the plot's width is
// drawn frame by frame: the tremor index as a step line, faint for every
// frame and strong for the kept ones, the level as filled steps. A longer one
// is drawn per pixel column: the range of all its frames' indexes faint, the
// range of its kept frames' and their median over it, the highest level of
// all and of the kept frames; a range bar reaches on to its left
// neighbour's, as a step line would. Frame by frame, marked stretches are
// shaded over the tremor panel, never narrower than kLeastMarkWidth; per
// column, a strip between the panels shows them instead, each column inked
// by the share of its frames marked (at least kLeastMarkInk), so that a
// stray marked frame is faint, and a stretch narrower than kLeastMarkWidth
// is widened there only, so that one marked frame of an hour still shows.

#include <string>

#include "analysis/file_track.h"
#include "zolvextrack/plot_layout.h"

namespace zolvextrack {

constexpr double kLeastMarkWidth = 3;
constexpr double kLeastMarkInk = 0.2;

struct TrackDrawing {
  std::string marks;   // shading under the grid
  std::string strip;   // the marked strip, per column only
  std::string tremor;  // in the upper panel
  std::string level;   // in the lower panel
};

bool DrawnByColumns(const analysis::FileTrack& track);

TrackDrawing DrawTrack(const Scales& s, const analysis::FileTrack& track);

}  // namespace zolvextrack
