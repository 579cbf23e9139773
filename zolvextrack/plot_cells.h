#pragma once
// Path data over a row of cells along the time axis: the frames of a track
// that fits the plot's width, or the pixel columns of one that does not.

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "zolvextrack/plot_layout.h"

namespace zolvextrack {

struct TimeCells {
  size_t count;
  std::function<double(size_t)> left, right;  // x of a cell's edges
};

using CellTest = std::function<bool(size_t)>;
using CellY = std::function<double(size_t)>;

using Run = std::pair<size_t, size_t>;  // first and last cell, both included

std::vector<Run> Runs(size_t count, const CellTest& holds);

// Along the tops y of the cells that hold, one stretch per run.
std::string StepLines(const TimeCells& cells, const CellTest& holds, const CellY& y);

// Through the middles of the cells that hold, one line per run; a run of
// one cell is a stroke across it.
std::string CentreLines(const TimeCells& cells, const CellTest& holds, const CellY& y);

// The same stretches as StepLines closed down to `bottom`, to be filled.
std::string Areas(const TimeCells& cells, const CellTest& holds, const CellY& y, double bottom);

// A bar from top to bottom over each cell that holds; neighbours with the
// same bar share one.
std::string RangeBars(const TimeCells& cells, const CellTest& holds, const CellY& top,
                      const CellY& bottom);

// The runs shaded over the whole height of `box`, each at least
// `least_width` wide, so that a single short frame still shows.
std::string Shading(const TimeCells& cells, const CellTest& holds, const Box& box,
                    double least_width, const std::string& colour);

// Each cell with ink above 0 painted over `box` with that opacity (at most
// 1); neighbours of the same ink share one rectangle. A run of inked cells
// narrower than `least_width` is one rectangle that wide in its strongest ink.
std::string InkStrip(const TimeCells& cells, const std::function<double(size_t)>& ink, const Box& box,
                     double least_width, const std::string& colour);

// An opacity as SVG takes it, two decimals: "0.25".
std::string OpacityText(double ink);

}  // namespace zolvextrack
