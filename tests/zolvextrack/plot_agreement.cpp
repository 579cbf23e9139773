/*
 * Reads the numbers back out of a plot's SVG text and compares them with the per-frame table. The
 * table is parsed into a track, ScalesFor turns its values into expected coordinates, and the
 * SVG's paths and rectangles, found by their paint, become horizontal pieces to hold against them.
 * Short tracks are compared frame by frame; longer ones are first sorted into pixel columns, whose
 * ranges, medians, levels and share of marked frames are recomputed here. The text searches rely
 * on the exact attribute order and on one path element per line, so a change in how elements are
 * written has to be followed here.
 */
#include "tests/zolvextrack/plot_agreement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

#include "tests/zolvextrack/csv_parser.h"
#include "zolvextrack/plot_layout.h"
#include "zolvextrack/svg_elements.h"
#include "zolvextrack/track_drawing.h"

namespace track_test {
namespace {

using analysis::FileTrack;
using zolvextrack::Scales;
using analysis::TrackFrame;

// Coordinates are written with one decimal.
bool Near(double a, double b) { return std::fabs(a - b) < 0.051; }

struct Point {
  double x, y;
};
using Subpath = std::vector<Point>;

// The corners of path data made of M, L, H, V and Z.
std::vector<Subpath> Subpaths(const std::string& d) {
  // Each number pair or number needs its own command letter, and only blanks may stand before a
  // number, as strtod skips nothing else.
  std::vector<Subpath> subpaths;
  const char* at = d.c_str();
  Point pen{0, 0};
  while (*at != '\0') {
    const char command = *at++;
    // Z has no number to read. The edge it closes is not recorded either, so it never becomes a
    // Piece.
    if (command == 'Z') continue;
    char* end = nullptr;
    const double first = std::strtod(at, &end);
    at = end;
    if (command == 'M' || command == 'L') {
      pen = {first, std::strtod(at, &end)};
      at = end;
    } else if (command == 'H') {
      // H and V give one coordinate; the other carries over from the pen, which is why the pen
      // outlives each command.
      pen.x = first;
    } else if (command == 'V') {
      pen.y = first;
    } else {
      ADD_FAILURE() << "path command " << command;
      return subpaths;
    }
    // Data must open with M: back() needs a subpath to append to.
    if (command == 'M') subpaths.emplace_back();
    subpaths.back().push_back(pen);
  }
  return subpaths;
}

struct Piece {
  double left, right, y;
};

// Every horizontal stretch of the paths, left to right.
std::vector<Piece> Pieces(const std::vector<Subpath>& subpaths) {
  std::vector<Piece> pieces;
  for (const Subpath& path : subpaths) {
    for (size_t k = 1; k < path.size(); ++k) {
      // Exact comparison works because H leaves pen.y untouched. Upright, slanted and zero-length
      // edges are passed over; edges drawn right to left are turned round below.
      if (path[k].y != path[k - 1].y || path[k].x == path[k - 1].x) continue;
      pieces.push_back({std::min(path[k].x, path[k - 1].x), std::max(path[k].x, path[k - 1].x),
                        path[k].y});
    }
  }
  return pieces;
}

// The d of the one path painted so.
std::string PathData(const std::string& svg, const std::string& paint) {
  std::vector<std::string> found;
  const std::string start = "<path d=\"", end = "\" " + paint + "/>\n";
  for (size_t at = svg.find(start); at != std::string::npos; at = svg.find(start, at + 1)) {
    const size_t line_end = svg.find('\n', at) + 1;
    const std::string element = svg.substr(at, line_end - at);
    // The tail includes the quote that closes d, so the paint must be all that follows the data. A
    // path with further attributes does not match.
    if (element.size() >= end.size() && element.compare(element.size() - end.size(), end.size(), end) == 0) {
      found.push_back(element.substr(start.size(), element.size() - start.size() - end.size()));
    }
  }
  // A paint with nothing to show still needs its path, if only with empty data; a missing or
  // doubled one fails here.
  EXPECT_EQ(found.size(), 1u) << paint;
  return found.empty() ? "" : found[0];
}

std::vector<Piece> PiecesOf(const std::string& svg, const std::string& paint) {
  return Pieces(Subpaths(PathData(svg, paint)));
}

// The marked shading, as spans of x.
std::vector<Piece> Shading(const std::string& svg) {
  std::vector<Piece> spans;
  const std::string tail = "\" y=\"" + zolvextrack::Num(zolvextrack::kTremorBox.top) + "\" width=\"";
  for (size_t at = svg.find("<rect x=\""); at != std::string::npos; at = svg.find("<rect x=\"", at + 1)) {
    const std::string rect = svg.substr(at, svg.find('>', at) - at);
    if (rect.find(zolvextrack::Fill(zolvextrack::kMarkedColour)) == std::string::npos ||
        rect.find(tail) == std::string::npos) {
      continue;
    }
    // 9 is the length of '<rect x="'; atof stops at the closing quote.
    const double x = std::atof(rect.c_str() + 9);
    const double width = std::atof(rect.c_str() + rect.find(tail) + tail.size());
    spans.push_back({x, x + width, 0});
  }
  return spans;
}

analysis::FileTrack TrackOfTable(const std::string& csv) {
  const CsvTable table = ParseCsv(csv);
  EXPECT_EQ(table.error, "");
  analysis::FileTrack track;
  // Record 0 is the header, so record r describes frame r - 1, the number its first field must
  // hold.
  for (size_t r = 1; r < table.records.size(); ++r) {
    const CsvFields& f = table.records[r];
    EXPECT_EQ(f.size(), 8u);
    EXPECT_EQ(f[0], std::to_string(r - 1));
    if (f.size() != 8) break;
    // Only the frames are filled in; stats and threshold stay as constructed, so the scales are
    // worked out from what the table's rows hold.
    track.frames.push_back({static_cast<uint16_t>(std::stoi(f[3])),
                            static_cast<uint16_t>(std::stoi(f[5])), f[6] == "1", f[7] == "1"});
  }
  return track;
}

// What a stretch of cells (frames or columns) shows, cell by cell, and
// which cells it shows nothing for.
void ExpectCells(const std::vector<Piece>& pieces, size_t cells, const std::function<double(size_t)>& left,
                 const std::function<bool(size_t)>& shown, const std::function<double(size_t)>& y,
                 const char* what) {
  std::map<size_t, double> seen;
  for (const Piece& piece : pieces) {
    for (size_t i = 0; i < cells; ++i) {
      // The probe sits 0.3 into the cell: beyond the 0.05 by which rounding can shift an edge, and
      // well short of the next cell where columns are 1 wide.
      if (left(i) + 0.3 > piece.left && left(i) + 0.3 < piece.right) {
        EXPECT_EQ(seen.count(i), 0u) << what << " cell " << i;
        seen[i] = piece.y;
      }
    }
  }
  for (size_t i = 0; i < cells; ++i) {
    ASSERT_EQ(seen.count(i), shown(i) ? 1u : 0u) << what << " cell " << i;
    // y is asked only for shown cells. Callers depend on that, since their y may take the maximum
    // of a column that is empty otherwise.
    if (shown(i)) {
      EXPECT_TRUE(Near(seen[i], y(i))) << what << " cell " << i << ": " << seen[i];
    }
  }
}

// Every marked cell lies under the shading, each shaded span has a marked
// cell under its middle part and is at least the least width.
void ExpectShading(const std::vector<Piece>& spans, size_t cells, const std::function<double(size_t)>& middle,
                   const std::function<bool(size_t)>& marked) {
  for (size_t i = 0; i < cells; ++i) {
    if (!marked(i)) continue;
    EXPECT_TRUE(std::any_of(spans.begin(), spans.end(), [&](const Piece& s) {
      return s.left <= middle(i) + 0.05 && middle(i) <= s.right + 0.05;
    })) << "marked cell " << i;
  }
  for (const Piece& span : spans) {
    // The least width is 3; the 0.05 allows for the rounding to one decimal.
    EXPECT_GE(span.right - span.left, 3 - 0.05);
    bool any = false;
    for (size_t i = 0; i < cells && !any; ++i) {
      any = marked(i) && span.left - 0.05 <= middle(i) && middle(i) <= span.right + 0.05;
    }
    EXPECT_TRUE(any) << "shading at " << span.left;
  }
}

// Compares a plot that draws single frames. The gated stroke runs through all frames and the kept
// stroke lies over it, so both are held to the same index heights, while the two level fills share
// the frames out between them: a gated frame may appear only in one, a kept frame only in the
// other.
void ExpectFrames(const std::string& svg, const analysis::FileTrack& track, const Scales& s) {
  const std::vector<analysis::TrackFrame>& f = track.frames;
  const auto left = [&](size_t i) { return s.FrameLeft(i); };
  const auto index_y = [&](size_t i) { return s.TremorY(f[i].tremor_index); };
  const auto level_y = [&](size_t i) { return s.LevelY(f[i].level); };
  const auto kept = [&](size_t i) { return f[i].kept; };
  const auto gated = [&](size_t i) { return !f[i].kept; };
  using namespace zolvextrack;
  ExpectCells(PiecesOf(svg, Stroke(kGatedColour, "1.5")), f.size(), left, [](size_t) { return true; },
              index_y, "every frame's index");
  ExpectCells(PiecesOf(svg, Stroke(kKeptColour, "2")), f.size(), left, kept, index_y, "kept index");
  ExpectCells(PiecesOf(svg, Fill(kGatedLevelColour)), f.size(), left, gated, level_y, "gated level");
  ExpectCells(PiecesOf(svg, Fill(kKeptLevelColour)), f.size(), left, kept, level_y, "kept level");
  ExpectShading(Shading(svg), f.size(), [&](size_t i) { return (s.FrameLeft(i) + s.FrameRight(i)) / 2; },
                [&](size_t i) { return f[i].marked; });
}

// The marked strip's rectangles, as spans of x with their opacity in y.
std::vector<Piece> StripInk(const std::string& svg) {
  using namespace zolvextrack;
  std::vector<Piece> spans;
  const std::string tail = "\" y=\"" + Num(kMarkedStrip.top) + "\" width=\"";
  // The opacity must directly follow the fill, as its number is read from where this text ends.
  const std::string paint = Fill(kMarkedInkColour) + " fill-opacity=\"";
  for (size_t at = svg.find("<rect x=\""); at != std::string::npos; at = svg.find("<rect x=\"", at + 1)) {
    const std::string rect = svg.substr(at, svg.find('>', at) - at);
    if (rect.find(tail) == std::string::npos || rect.find(paint) == std::string::npos) continue;
    const double x = std::atof(rect.c_str() + 9);
    const double width = std::atof(rect.c_str() + rect.find(tail) + tail.size());
    spans.push_back({x, x + width, std::atof(rect.c_str() + rect.find(paint) + paint.size())});
  }
  return spans;
}


// What falls into one pixel column. The kept lists are subsets of the full ones, and all of them
// are empty for a column without frames.
struct Column {
  std::vector<uint16_t> indexes, kept_indexes, levels, kept_levels;
  size_t marked = 0;
};

// Takes a copy because it sorts. An even count gives the mean of the middle two, so 10 and 13 give
// 11.5. The list must not be empty.
double Median(std::vector<uint16_t> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2.0;
}

// Like Least, reads through the iterator found, so the list must not be empty.
uint16_t Most(const std::vector<uint16_t>& v) { return *std::max_element(v.begin(), v.end()); }
uint16_t Least(const std::vector<uint16_t>& v) { return *std::min_element(v.begin(), v.end()); }

std::vector<Column> ColumnsOf(const std::vector<analysis::TrackFrame>& frames) {
  const size_t n = frames.size(), columns = zolvextrack::kPlotColumns;
  std::vector<Column> result(columns);
  // For 755 frames and 754 columns the index below reduces to 754 (i + 4) / 762: frame 0 falls
  // into column 3 and frame 754 into column 750. Columns 0 to 2 and 751 to 753 stay empty, and
  // some others hold two frames. The quotient is below 1 before scaling, so the index stays in
  // range.
  for (size_t i = 0; i < n; ++i) {
    // The column under the frame's centre, 2048 i + 8192 samples into a span
    // that ends 16384 samples after the last frame's start.
    Column& c = result[columns * (2048 * i + 8192) / (2048 * (n - 1) + 16384)];
    c.indexes.push_back(frames[i].tremor_index);
    c.levels.push_back(frames[i].level);
    c.marked += frames[i].marked ? 1 : 0;
    if (!frames[i].kept) continue;
    c.kept_indexes.push_back(frames[i].tremor_index);
    c.kept_levels.push_back(frames[i].level);
  }
  return result;
}

// The median line goes through the middles of its columns; a lone column's is
// a stroke across it.
std::map<size_t, double> MedianLine(const std::string& svg) {
  std::map<size_t, double> medians;
  // The cast cuts off the fraction, so a column's left edge and its middle give the same number.
  const auto column_at = [](double x) { return static_cast<size_t>(x - zolvextrack::kTremorBox.left); };
  for (const Subpath& path :
       Subpaths(PathData(svg, zolvextrack::Stroke(zolvextrack::kKeptColour, "1.5")))) {
    // A level line between two neighbouring columns is also 1 long; only its start at a half
    // pixel, not a whole one, tells it from a lone stroke.
    const bool lone = path.size() == 2 && Near(path[0].x, std::floor(path[0].x)) &&
                      path[0].y == path[1].y && Near(path[1].x - path[0].x, 1);
    if (lone) {
      medians[column_at(path[0].x)] = path[0].y;
      continue;
    }
    for (const Point& p : path) {
      EXPECT_TRUE(Near(p.x - std::floor(p.x), 0.5)) << p.x;
      medians[column_at(p.x)] = p.y;
    }
  }
  return medians;
}

// Each column with marked frames is inked by their share of its frames, at
// least the least ink; a run of marked columns narrower than the least width
// is widened into its neighbours, in its strongest ink. No other column is
// inked, and the tremor panel is not shaded.
void ExpectMarkedStrip(const std::string& svg, const std::vector<Column>& c) {
  std::vector<Piece> spans = StripInk(svg);
  // Returns 0 where no rectangle covers x, so bare columns can be compared like inked ones.
  const auto ink_at = [&](double x) {
    for (const Piece& s : spans) {
      if (s.left < x && x < s.right) return s.y;
    }
    return 0.0;
  };
  // Touching rectangles make one inked stretch; each is at least 3 wide.
  for (size_t k = 0; k < spans.size();) {
    size_t last = k;
    while (last + 1 < spans.size() && Near(spans[last + 1].left, spans[last].right)) ++last;
    EXPECT_GE(spans[last].right - spans[k].left, 3 - 0.05) << "ink at " << spans[k].left;
    k = last + 1;
  }
  std::vector<double> expected(c.size(), 0.0);  // the least ink a column must show
  std::vector<bool> exact(c.size(), false), may_ink(c.size(), false);
  for (size_t k = 0; k < c.size();) {
    if (c[k].marked == 0) {
      ++k;
      continue;
    }
    size_t last = k;
    while (last + 1 < c.size() && c[last + 1].marked > 0) ++last;
    const bool widened = last - k + 1 < 3;
    for (size_t j = k; j <= last; ++j) {
      // A marked column has at least one frame, so the division is sound.
      expected[j] = std::max(zolvextrack::kLeastMarkInk, double(c[j].marked) / c[j].indexes.size());
      exact[j] = !widened;
      may_ink[j] = true;
    }
    // Permission, not duty: a run of two columns needs only one neighbour to become 3 wide, and
    // either may be taken. Both neighbours are unmarked, since the run was followed to its ends.
    if (widened && k > 0) may_ink[k - 1] = true;
    if (widened && last + 1 < c.size()) may_ink[last + 1] = true;
    k = last + 1;
  }
  for (size_t k = 0; k < c.size(); ++k) {
    // Probes the column's middle, clear of its edges.
    const double ink = ink_at(zolvextrack::kTremorBox.left + k + 0.5);
    if (exact[k]) {
      EXPECT_NEAR(ink, std::min(expected[k], 1.0), 0.006) << "marked column " << k;
    } else if (c[k].marked > 0) {
      // A widened run takes its strongest ink throughout: with shares of 1/4 and 3/4, the first
      // column may show 0.75, so only a lower bound holds.
      EXPECT_GE(ink, std::min(expected[k], 1.0) - 0.006) << "marked column " << k;
    } else if (!may_ink[k]) {
      EXPECT_EQ(ink, 0.0) << "unmarked column " << k;
    }
  }
}

// Compares a plot that draws pixel columns: range bars for all and for kept indexes, the median
// line, the highest levels, the marked strip and the caption.
void ExpectColumns(const std::string& svg, const analysis::FileTrack& track, const Scales& s) {
  using namespace zolvextrack;
  const std::vector<Column> c = ColumnsOf(track.frames);
  const auto left = [](size_t k) { return kTremorBox.left + k; };
  const auto any = [&](size_t k) { return !c[k].indexes.empty(); };
  const auto kept = [&](size_t k) { return !c[k].kept_indexes.empty(); };
  // A bar is drawn 1 beyond the indexes it spans.
  const std::vector<Piece> range = PiecesOf(svg, Fill(kGatedColour));
  const std::vector<Piece> kept_range = PiecesOf(svg, Fill(kKeptRangeColour));
  // Each bar's top edge, then its bottom edge.
  const auto edges = [](const std::vector<Piece>& pieces, bool tops) {
    std::vector<Piece> picked;
    // A bar gives two pieces, top and then bottom, so even positions are tops. Without this split
    // ExpectCells would report each column as shown twice.
    for (size_t k = 0; k + 1 < pieces.size(); k += 2) picked.push_back(pieces[k + (tops ? 0 : 1)]);
    return picked;
  };
  // A bar spans its column's range and reaches on to its left neighbour's.
  const auto highest = [&](size_t k, auto of) {
    // If the left neighbour spans 20 to 23 and this column 10 to 14, the bar rises to 20; in the
    // opposite case the lowest value drops to the neighbour's highest. Either way no gap is left
    // between the bars. An empty neighbour changes nothing.
    const uint16_t high = Most(of(c[k]));
    return k > 0 && !of(c[k - 1]).empty() ? std::max(high, Least(of(c[k - 1]))) : high;
  };
  const auto lowest = [&](size_t k, auto of) {
    const uint16_t low = Least(of(c[k]));
    return k > 0 && !of(c[k - 1]).empty() ? std::min(low, Most(of(c[k - 1]))) : low;
  };
  const auto all_of = [](const Column& column) { return column.indexes; };
  const auto kept_of = [](const Column& column) { return column.kept_indexes; };
  ExpectCells(edges(range, true), c.size(), left, any,
              [&](size_t k) { return s.TremorY(highest(k, all_of)) - 1; }, "highest index");
  ExpectCells(edges(range, false), c.size(), left, any,
              [&](size_t k) { return s.TremorY(lowest(k, all_of)) + 1; }, "lowest index");
  ExpectCells(edges(kept_range, true), c.size(), left, kept,
              [&](size_t k) { return s.TremorY(highest(k, kept_of)) - 1; }, "highest kept index");
  ExpectCells(edges(kept_range, false), c.size(), left, kept,
              [&](size_t k) { return s.TremorY(lowest(k, kept_of)) + 1; }, "lowest kept index");
  // Each column with kept frames needs its own point on the line; one skipped on a level stretch
  // would count as missing.
  const std::map<size_t, double> medians = MedianLine(svg);
  for (size_t k = 0; k < c.size(); ++k) {
    ASSERT_EQ(medians.count(k), kept(k) ? 1u : 0u) << "median of column " << k;
    if (kept(k)) {
      EXPECT_TRUE(Near(medians.at(k), s.TremorY(Median(c[k].kept_indexes)))) << k;
    }
  }
  // Unlike the single-frame plot, this fill takes the highest of all levels, gated or not, and the
  // kept fill lies in front with its own maximum.
  ExpectCells(PiecesOf(svg, Fill(kGatedLevelColour)), c.size(), left, any,
              [&](size_t k) { return s.LevelY(Most(c[k].levels)); }, "highest level");
  ExpectCells(PiecesOf(svg, Fill(kKeptLevelColour)), c.size(), left, kept,
              [&](size_t k) { return s.LevelY(Most(c[k].kept_levels)); }, "highest kept level");
  EXPECT_TRUE(Shading(svg).empty()) << "the tremor panel is shaded";
  ExpectMarkedStrip(svg, c);
  EXPECT_NE(svg.find(">" + std::to_string(track.frames.size()) + " frames in 754 pixel columns</text>"),
            std::string::npos);
}

}  // namespace

void ExpectPlotAgreesWithTable(const std::string& svg, const std::string& csv) {
  const analysis::FileTrack track = TrackOfTable(csv);
  // Without rows the cell checks would have nothing to compare.
  ASSERT_FALSE(track.frames.empty());
  const Scales s = zolvextrack::ScalesFor(track);
  // The boundary has to match the plot's own: a track of exactly kPlotColumns frames is still
  // drawn frame by frame.
  if (track.frames.size() <= zolvextrack::kPlotColumns) {
    ExpectFrames(svg, track, s);
  } else {
    ExpectColumns(svg, track, s);
  }
}

}  // namespace track_test
