#pragma once
// A track with more frames than the plot has pixel columns, gathered into
// those columns: every frame falls into the column under its centre, and a
// column stands for its frames together.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/file_track.h"

namespace zolvextrack {

struct PlotColumn {
  size_t frames = 0;  // 0: no frame's centre falls into this column
  uint16_t lowest_index = 0, highest_index = 0;
  size_t kept = 0;
  uint16_t lowest_kept_index = 0, highest_kept_index = 0;
  double kept_median_index = 0;  // the middle kept index, or the mean of the middle two
  uint16_t highest_level = 0, highest_kept_level = 0;
  size_t marked = 0;
};

// Which of `columns` columns across the span of `frame_count` frames lies
// under the centre of frame `frame`.
size_t ColumnOfFrame(size_t frame, size_t frame_count, size_t columns);

std::vector<PlotColumn> PlotColumns(const std::vector<analysis::TrackFrame>& frames, size_t columns);

}  // namespace zolvextrack
