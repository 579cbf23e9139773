/*
 * Draws a track as SVG text in one of two ways, chosen by its number of frames. Up to one frame
 * per pixel column, each frame is a cell of its own; beyond that, frames are gathered into columns
 * that show ranges and a median. Both ways describe the time axis as cells and hand tests and y
 * functions, called by cell number, to the same kind of shape builders. Later elements paint over
 * earlier ones, so the order of joining matters.
 */
#include "zolvextrack/track_drawing.h"

#include <algorithm>
#include <vector>

#include "zolvextrack/plot_cells.h"
#include "zolvextrack/plot_columns.h"
#include "zolvextrack/svg_elements.h"

namespace zolvextrack {
namespace {

// A range bar reaches this far beyond its extreme indexes, so that a column
// whose frames agree still shows as a line as thick as the frames' own.
constexpr double kRangeReach = 1;

TrackDrawing DrawFrames(const Scales& s, const std::vector<analysis::TrackFrame>& frames) {
  const TimeCells cells{frames.size(), [&](size_t i) { return s.FrameLeft(i); },
                        [&](size_t i) { return s.FrameRight(i); }};
  const auto kept = [&](size_t i) { return frames[i].kept; };
  const auto gated = [&](size_t i) { return !frames[i].kept; };
  const auto index_y = [&](size_t i) { return s.TremorY(frames[i].tremor_index); };
  const auto level_y = [&](size_t i) { return s.LevelY(frames[i].level); };
  TrackDrawing drawing;
  // Marks shade the tremor panel itself here and `strip` is left unset; DrawColumns does the
  // reverse.
  drawing.marks = Shading(
      cells, [&](size_t i) { return frames[i].marked; }, kTremorBox, kLeastMarkWidth,
      kMarkedColour);
  // The grey line runs through every frame and the thicker kept line lies over it, so the curve
  // has no gaps at gated frames.
  drawing.tremor = PathElement(StepLines(
                                   cells, [](size_t) { return true; }, index_y),
                               Stroke(kGatedColour, "1.5")) +
                   PathElement(StepLines(cells, kept, index_y), Stroke(kKeptColour, "2"));
  drawing.level =
      PathElement(Areas(cells, gated, level_y, kLevelBox.bottom), Fill(kGatedLevelColour)) +
      PathElement(Areas(cells, kept, level_y, kLevelBox.bottom), Fill(kKeptLevelColour));
  return drawing;
}

// The bars of one range, each reaching up or down to its left neighbour's
// range where the two do not meet, as a step line joins its frames: with a
// frame or two per column the bars still read as a line.
std::string JoinedRanges(const Scales& s, const TimeCells& cells,
                         const std::vector<PlotColumn>& columns, const CellTest& present,
                         uint16_t PlotColumn::*highest, uint16_t PlotColumn::*lowest) {
  // Testing c > 0 first keeps c - 1 from wrapping round; a neighbour that is not present has no
  // range to reach for.
  const auto joined = [&](size_t c) { return c > 0 && present(c - 1); };
  // Higher indexes lie at smaller y. For a range of 40 to 44 with a left neighbour of 50 to 52,
  // the top rises to index 50 and meets it; with a neighbour of 42 to 46, max leaves it at 44.
  const auto top = [&](size_t c) {
    const uint16_t high = columns[c].*highest;
    return s.TremorY(joined(c) ? std::max(high, columns[c - 1].*lowest) : high) - kRangeReach;
  };
  const auto bottom = [&](size_t c) {
    const uint16_t low = columns[c].*lowest;
    return s.TremorY(joined(c) ? std::min(low, columns[c - 1].*highest) : low) + kRangeReach;
  };
  return RangeBars(cells, present, top, bottom);
}

TrackDrawing DrawColumns(const Scales& s, const std::vector<analysis::TrackFrame>& frames) {
  const std::vector<PlotColumn> columns = PlotColumns(frames, kPlotColumns);
  const TimeCells cells{columns.size(), [](size_t c) { return kTremorBox.left + c; },
                        [](size_t c) { return kTremorBox.left + c + 1; }};
  const auto any = [&](size_t c) { return columns[c].frames > 0; };
  const auto kept = [&](size_t c) { return columns[c].kept > 0; };
  // The inner lambda copies `level` because it outlives this call, while `s` and `columns` last as
  // long as DrawColumns runs.
  const auto level_y = [&](uint16_t PlotColumn::*level) {
    return [&s, &columns, level](size_t c) { return s.LevelY(columns[c].*level); };
  };
  // One marked frame in 50 would give an ink of only 0.02, so a share above zero is raised to at
  // least kLeastMarkInk; a column without marks stays at zero.
  const auto marked_share = [&](size_t c) {
    const PlotColumn& column = columns[c];
    return column.marked == 0 ? 0.0
                              : std::max(kLeastMarkInk, double(column.marked) / column.frames);
  };
  TrackDrawing drawing;
  drawing.strip = InkStrip(cells, marked_share, kMarkedStrip, kLeastMarkWidth, kMarkedInkColour);
  // The ranges of all frames lie at the back, those of the kept frames over them, and the line of
  // kept medians on top.
  drawing.tremor =
      PathElement(JoinedRanges(s, cells, columns, any, &PlotColumn::highest_index,
                               &PlotColumn::lowest_index),
                  Fill(kGatedColour)) +
      PathElement(JoinedRanges(s, cells, columns, kept, &PlotColumn::highest_kept_index,
                               &PlotColumn::lowest_kept_index),
                  Fill(kKeptRangeColour)) +
      PathElement(CentreLines(cells, kept,
                              [&](size_t c) { return s.TremorY(columns[c].kept_median_index); }),
                  Stroke(kKeptColour, "1.5"));
  // Where a column's highest level belongs to a gated frame, the paler area shows above the kept
  // one.
  drawing.level =
      PathElement(Areas(cells, any, level_y(&PlotColumn::highest_level), kLevelBox.bottom),
                  Fill(kGatedLevelColour)) +
      PathElement(Areas(cells, kept, level_y(&PlotColumn::highest_kept_level), kLevelBox.bottom),
                  Fill(kKeptLevelColour));
  return drawing;
}

}  // namespace

// The panels are 826 - 72 = 754 units wide, so 754 frames are still drawn one by one and 755 go
// into columns.
bool DrawnByColumns(const analysis::FileTrack& track) { return track.frames.size() > kPlotColumns; }

TrackDrawing DrawTrack(const Scales& s, const analysis::FileTrack& track) {
  return DrawnByColumns(track) ? DrawColumns(s, track.frames) : DrawFrames(s, track.frames);
}

}  // namespace zolvextrack
