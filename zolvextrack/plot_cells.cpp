/*
 * Writes SVG path data and rectangles for a row of cells along the time axis. The drawing
 * functions first have Runs gather the cells that pass a test into unbroken stretches, then write
 * one or more shapes per stretch, which keeps the text short and avoids seams between neighbours.
 * Cells are known only by index; their edges, heights and inks come from the caller's functions,
 * which may be called several times for one cell and so must give the same answer each time.
 */
#include "zolvextrack/plot_cells.h"

#include <algorithm>
#include <cstdio>

#include "zolvextrack/svg_elements.h"

namespace zolvextrack {
namespace {

// From the left edge of the run's first cell along its tops to the right
// edge of its last.
std::string StepPath(const TimeCells& cells, const Run& run, const CellY& y) {
  // Three cells 10 wide with tops 5, 5 and 8 give M0 5, H10, V5, H20, V8, H30. Only the first
  // cell's left edge is used, so the cells must adjoin; a gap between them would be bridged.
  std::string path = "M" + Num(cells.left(run.first)) + " " + Num(y(run.first));
  for (size_t i = run.first; i <= run.second; ++i) {
    if (i > run.first) path += "V" + Num(y(i));
    path += "H" + Num(cells.right(i));
  }
  return path;
}

struct Span {
  double left, width;
};

// The span of a run's cells, widened about its middle to `least_width`
// within `box`.
Span RunSpan(const TimeCells& cells, const Run& run, const Box& box, double least_width) {
  // In a box from 0 to 100, a run from 98 to 99 with a least width of 4 would start at 96.5 and
  // overrun the edge; the clamp makes it 96 to 100. least_width must not exceed the box's width,
  // or the clamp's bounds cross.
  const double left = cells.left(run.first);
  const double width = cells.right(run.second) - left;
  if (width >= least_width) return {left, width};
  const double centre = left + width / 2;
  return {std::clamp(centre - least_width / 2, box.left, box.right - least_width), least_width};
}

std::string InkRect(const Span& span, const Box& box, double ink, const std::string& colour) {
  return RectElement(span.left, box.top, span.width, box.Height(),
                     Fill(colour) + " fill-opacity=\"" + OpacityText(ink) + "\"");
}

}  // namespace

std::string OpacityText(double ink) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", std::min(ink, 1.0));
  return text;
}

// Runs come out in ascending order, never empty and never touching: cells 0, 1 and 3 give (0, 1)
// and (3, 3). No cell that holds gives no runs, and so empty path data.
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
    // A path that only moves to a point and draws no line would leave a lone cell invisible.
    if (run.first == run.second) {
      d += "M" + Num(cells.left(run.first)) + " " + Num(y(run.first)) + "H" +
           Num(cells.right(run.first));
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
    // StepPath's leading M would start a new subpath, so it is dropped and its point reached by a
    // line from the bottom left corner; V and Z then close the outline along the bottom.
    d += "M" + Num(cells.left(run.first)) + " " + Num(bottom) + "L" +
         StepPath(cells, run, y).substr(1) + "V" + Num(bottom) + "Z";
  }
  return d;
}

std::string RangeBars(const TimeCells& cells, const CellTest& holds, const CellY& top,
                      const CellY& bottom) {
  // Compares the exact heights, before Num turns them into text.
  const auto same_bar = [&](size_t a, size_t b) {
    return top(a) == top(b) && bottom(a) == bottom(b);
  };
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

// Shades each run as one rectangle, so a translucent or smoothed fill shows no joints between its
// cells.
std::string Shading(const TimeCells& cells, const CellTest& holds, const Box& box,
                    double least_width, const std::string& colour) {
  std::string svg;
  for (const Run& run : Runs(cells.count, holds)) {
    const Span span = RunSpan(cells, run, box, least_width);
    svg += RectElement(span.left, box.top, span.width, box.Height(), Fill(colour));
  }
  return svg;
}

std::string InkStrip(const TimeCells& cells, const std::function<double(size_t)>& ink,
                     const Box& box, double least_width, const std::string& colour) {
  // Inks are compared as they will be written: 0.249 and 0.251 both read "0.25" and share a
  // rectangle.
  const auto text = [&](size_t i) { return OpacityText(ink(i)); };
  std::string svg;
  for (const Run& run : Runs(cells.count, [&](size_t i) { return ink(i) > 0; })) {
    // The whole run is measured before it is split by ink. Widening its parts one by one would
    // make them overlap, and their opacities would add up.
    if (cells.right(run.second) - cells.left(run.first) < least_width) {
      double strongest = 0;
      for (size_t i = run.first; i <= run.second; ++i) strongest = std::max(strongest, ink(i));
      svg += InkRect(RunSpan(cells, run, box, least_width), box, strongest, colour);
      continue;
    }
    for (size_t first = run.first; first <= run.second;) {
      size_t last = first;
      while (last < run.second && text(last + 1) == text(first)) ++last;
      // A least width of 0 means RunSpan returns the cells' own edges.
      svg += InkRect(RunSpan(cells, {first, last}, box, 0), box, ink(first), colour);
      first = last + 1;
    }
  }
  return svg;
}

}  // namespace zolvextrack
