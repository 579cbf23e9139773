/*
 * Condenses a long track into a fixed number of pixel columns. PlotColumns sends each frame to the
 * column ColumnOfFrame names, lets Add update that column's counts and extremes, and works out the
 * medians once all frames are in.
 */
#include "zolvextrack/plot_columns.h"

#include <algorithm>

#include "analysis/frame_geometry.h"

namespace zolvextrack {
namespace {

// Sorts the caller's values in place and needs at least one. The sum is made in int, so it can't
// overflow, and 3 and 4 give 3.5.
double Median(std::vector<uint16_t>& values) {
  std::sort(values.begin(), values.end());
  const size_t half = values.size() / 2;
  return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2.0;
}

void Add(PlotColumn& column, const analysis::TrackFrame& frame) {
  // The first frame sets the lowest index outright, as the initial 0 would win every comparison;
  // the highest can start from 0.
  const bool first = column.frames++ == 0;
  column.lowest_index = first ? frame.tremor_index : std::min(column.lowest_index, frame.tremor_index);
  column.highest_index = std::max(column.highest_index, frame.tremor_index);
  column.highest_level = std::max(column.highest_level, frame.level);
  column.marked += frame.marked ? 1 : 0;
  if (!frame.kept) return;
  const bool first_kept = column.kept++ == 0;
  column.lowest_kept_index =
      first_kept ? frame.tremor_index : std::min(column.lowest_kept_index, frame.tremor_index);
  column.highest_kept_index = std::max(column.highest_kept_index, frame.tremor_index);
  column.highest_kept_level = std::max(column.highest_kept_level, frame.level);
}

}  // namespace

// Needs frame below frame_count. The centre then lies short of the span's end, so the result stays
// below columns. The products are 64 bits wide to hold long tracks.
size_t ColumnOfFrame(size_t frame, size_t frame_count, size_t columns) {
  const uint64_t centre = uint64_t(frame) * analysis::kBlockSamples + analysis::kHalfSamples;
  const uint64_t span = uint64_t(frame_count - 1) * analysis::kBlockSamples + analysis::kFrameSamples;
  return static_cast<size_t>(columns * centre / span);
}

std::vector<PlotColumn> PlotColumns(const std::vector<analysis::TrackFrame>& frames, size_t columns) {
  std::vector<PlotColumn> result(columns);
  std::vector<std::vector<uint16_t>> kept_indexes(columns);
  for (size_t i = 0; i < frames.size(); ++i) {
    const size_t c = ColumnOfFrame(i, frames.size(), columns);
    Add(result[c], frames[i]);
    if (frames[i].kept) kept_indexes[c].push_back(frames[i].tremor_index);
  }
  for (size_t c = 0; c < columns; ++c) {
    // Columns without kept frames are skipped, since Median can't take an empty list; their median
    // stays 0 and means nothing.
    if (result[c].kept > 0) result[c].kept_median_index = Median(kept_indexes[c]);
  }
  return result;
}

}  // namespace zolvextrack
