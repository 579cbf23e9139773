#include "zolvextrack/plot_cells.h"

#include <algorithm>

#include "zolvextrack/svg_elements.h"

namespace zolvextrack {
namespace {

// From the left edge of the run's first cell along its tops to the right
// edge of its last.
std::string StepPath(const TimeCells& cells, const Run& run, const CellY& y) {
  std::string path = "M" + Num(cells.left(run.first)) + " " + Num(y(run.first));
  for (size_t i = run.first; i <= run.second; ++i) {
    if (i > run.first) path += "V" + Num(y(i));
    path += "H" + Num(cells.right(i));
  }
  return path;
}

}  // namespace

std::vector<Run> Runs(size_t count, const CellTest& holds) {
  std::vector<Run> runs;
  for (size_t i = 0; i < count; ++i) {
    if (!holds(i)) continue;
    if (!runs.empty() && runs.back().second + 1 == i) {
      runs.back().second = i;
    } else {
      runs.emplace_back(i, i);
    }
  }
  return runs;
}

std::string StepLines(const TimeCells& cells, const CellTest& holds, const CellY& y) {
  std::string d;
  for (const Run& run : Runs(cells.count, holds)) d += StepPath(cells, run, y);
  return d;
}

std::string CentreLines(const TimeCells& cells, const CellTest& holds, const CellY& y) {
  const auto middle = [&](size_t i) { return (cells.left(i) + cells.right(i)) / 2; };
  std::string d;
  for (const Run& run : Runs(cells.count, holds)) {
    if (run.first == run.second) {
      d += "M" + Num(cells.left(run.first)) + " " + Num(y(run.first)) + "H" + Num(cells.right(run.first));
      continue;
    }
    for (size_t i = run.first; i <= run.second; ++i) {
      d += (i == run.first ? "M" : "L") + Num(middle(i)) + " " + Num(y(i));
    }
  }
  return d;
}

std::string Areas(const TimeCells& cells, const CellTest& holds, const CellY& y, double bottom) {
  std::string d;
  for (const Run& run : Runs(cells.count, holds)) {
    d += "M" + Num(cells.left(run.first)) + " " + Num(bottom) + "L" +
         StepPath(cells, run, y).substr(1) + "V" + Num(bottom) + "Z";
  }
  return d;
}

std::string RangeBars(const TimeCells& cells, const CellTest& holds, const CellY& top,
                      const CellY& bottom) {
  const auto same_bar = [&](size_t a, size_t b) { return top(a) == top(b) && bottom(a) == bottom(b); };
  std::string d;
  for (const Run& run : Runs(cells.count, holds)) {
    for (size_t first = run.first; first <= run.second;) {
      size_t last = first;
      while (last < run.second && same_bar(first, last + 1)) ++last;
      d += "M" + Num(cells.left(first)) + " " + Num(top(first)) + "H" + Num(cells.right(last)) +
           "V" + Num(bottom(first)) + "H" + Num(cells.left(first)) + "Z";
      first = last + 1;
    }
  }
  return d;
}

std::string Shading(const TimeCells& cells, const CellTest& holds, const Box& box,
                    double least_width, const std::string& colour) {
  std::string svg;
  for (const Run& run : Runs(cells.count, holds)) {
    double left = cells.left(run.first);
    double width = cells.right(run.second) - left;
    if (width < least_width) {
      const double centre = left + width / 2;
      left = std::clamp(centre - least_width / 2, box.left, box.right - least_width);
      width = least_width;
    }
    svg += RectElement(left, box.top, width, box.Height(), Fill(colour));
  }
  return svg;
}

}  // namespace zolvextrack
