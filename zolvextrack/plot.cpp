/*
 * Turns one track into the text of an SVG page by joining strings, with no state kept between
 * calls. TrackPlotSvg derives the scales, the drawing and the time axis from the track, then
 * passes them to small helpers that return pieces of markup. SVG paints in document order, so the
 * order of joining decides what lies on top. The key at the foot depends on whether the frames are
 * drawn singly or gathered into pixel columns.
 */
#include "zolvextrack/plot.h"

#include <algorithm>
#include <vector>

#include "tables/summary.h"
#include "zolvextrack/axis.h"
#include "zolvextrack/plot_cells.h"
#include "zolvextrack/plot_layout.h"
#include "zolvextrack/svg_elements.h"
#include "zolvextrack/track_drawing.h"
#include "zolvextrack/xml_text.h"

namespace zolvextrack {
namespace {

// Left edge of the figure labels; it leaves them 118 of the page's 960 units.
constexpr double kLabelX = 842;
// Least distance between the baselines of two figure labels, enough for their 11.5 unit type.
constexpr double kLabelGap = 14;
// Counted in bytes, not characters.
constexpr size_t kLongestNameShown = 72;

// Shortens the name before XmlText sees it, so that an escape it writes can't be cut in two. A
// name of 72 bytes is shown whole; one of 73 keeps at most its first 70 and gets an ellipsis.
std::string ShownName(const std::string& name) {
  if (name.size() <= kLongestNameShown) return XmlText(name);
  // name[cut] is the first byte dropped. While it is a UTF-8 continuation byte (binary 10xxxxxx)
  // the cut moves back, so a character is dropped whole rather than split.
  size_t cut = kLongestNameShown - 2;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return XmlText(name.substr(0, cut)) + "\u2026";
}

std::string Header(const std::string& name, const analysis::FileTrack& track) {
  const tables::FrameCounts n = tables::CountFrames(track);
  const std::string counts = tables::FrameCountText(n.frames) + ", " + std::to_string(n.kept) + " kept, " +
                             std::to_string(n.marked) + " marked";
  return TextElement(kTremorBox.left, 32, Font("18", kTitleColour) + " font-weight=\"bold\"",
                     ShownName(name)) +
         TextElement(kTremorBox.left, 55, Font("13", kTextColour),
                     counts + " \u00b7 " + tables::FiguresText(track, " \u00b7 "));
}

std::string AxisLabel(double x, double y, const std::string& anchor, const std::string& text) {
  return TextElement(x, y, Font("12", kTextColour) + " text-anchor=\"" + anchor + "\"", text);
}

std::string GridLine(double x1, double y1, double x2, double y2) {
  return LineElement(x1, y1, x2, y2, Stroke(kGridColour, "1"));
}

// A line every half hertz, a label every half hertz.
std::string FrequencyGrid(const Scales& s) {
  std::string svg;
  for (int index = 0; index <= kTopIndex; index += 5) {
    const double y = s.TremorY(index);
    svg += GridLine(kTremorBox.left, y, kTremorBox.right, y);
    // Index 0 is 8.0 Hz and each step 0.1 Hz, so index 15 is labelled 9.5. SVG places text by its
    // baseline; the 4 units down centre the digits on the line.
    svg += AxisLabel(kTremorBox.left - 8, y + 4, "end", TickText(8.0 + index / 10.0, 0.5));
  }
  return svg;
}

std::string LevelGrid(const Scales& s) {
  std::string svg;
  const double step = NiceStep(s.level_top, 2);
  // Each tick is multiplied out from k, so rounding errors don't add up. The small tolerance keeps
  // the top line when k * step lands a hair above level_top, as 3 * 0.1 does above 0.3.
  for (int k = 0; k * step <= s.level_top + 1e-9; ++k) {
    const double y = s.LevelY(k * step);
    svg += GridLine(kLevelBox.left, y, kLevelBox.right, y);
    svg += AxisLabel(kLevelBox.left - 8, y + 4, "end", TickText(k * step, step));
  }
  return svg;
}

// Rules both panels at the same x, so that the level can be read against the tremor above it, but
// writes the times only once, under the lower panel.
std::string TimeGrid(const Scales& s, const TimeAxis& axis) {
  std::string svg;
  for (int k = 0; k * axis.step <= s.seconds + 1e-9; ++k) {
    const double x = s.X(k * axis.step);
    svg += GridLine(x, kTremorBox.top, x, kTremorBox.bottom);
    svg += GridLine(x, kLevelBox.top, x, kLevelBox.bottom);
    svg += AxisLabel(x, kLevelBox.bottom + 17, "middle", TimeTickText(k * axis.step, axis));
  }
  return svg;
}

struct FigureLine {
  std::string label;
  double y;
  std::string colour;
  std::string dash;
};

// Labels in the right margin, kept apart where their lines lie close: each
// group of crowded labels is stacked and centred on its lines. `ys` ascends.
void SpreadLabels(std::vector<double>& ys) {
  struct Group {
    size_t first, count;
    double sum;
    // Baseline of the group's first label when the stack is centred on the mean of its wanted
    // places. count is at least 1, so count - 1 can't wrap round.
    double Top() const { return sum / count - (count - 1) * kLabelGap / 2; }
  };
  // With a gap of 14, wanted places 100, 104 and 200 become 95, 109 and 200: the first two merge
  // around their mean of 102, and the third is clear of them.
  std::vector<Group> groups;
  for (size_t i = 0; i < ys.size(); ++i) {
    groups.push_back({i, 1, ys[i]});
    // A merged group reaches further up than its last member did, so it may now crowd the group
    // above; merging goes on until there is room. Thus 100, 115, 116 end as one stack of three,
    // although 100 and 115 alone would not touch.
    while (groups.size() > 1) {
      Group& above = groups[groups.size() - 2];
      const Group& last = groups.back();
      if (last.Top() >= above.Top() + above.count * kLabelGap) break;
      // last refers to the group that pop_back destroys, so its count and sum are taken over
      // first.
      above.count += last.count;
      above.sum += last.sum;
      groups.pop_back();
    }
  }
  for (const Group& g : groups) {
    for (size_t k = 0; k < g.count; ++k) ys[g.first + k] = g.Top() + k * kLabelGap;
  }
}

std::string FigureLines(const Scales& s, const analysis::FileTrack& track) {
  const analysis::FileStats& st = track.stats;
  std::vector<FigureLine> lines = {
      {tables::FigureText("highest", st.highest_index), s.TremorY(st.highest_index), kExtremeColour, "2 3"},
      {tables::FigureText("threshold", st.threshold_index), s.TremorY(st.threshold_index), kThresholdColour,
       "7 4"},
      {tables::FigureText("average", st.average_index), s.TremorY(st.average_index), kAverageColour,
       "10 3 2 3"},
      {tables::FigureText("lowest", st.lowest_index), s.TremorY(st.lowest_index), kExtremeColour, "2 3"},
  };
  // SpreadLabels needs ascending places. The stable sort keeps the order of the list above where
  // figures coincide, so equal lines are labelled in the same order on every plot.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const FigureLine& a, const FigureLine& b) { return a.y < b.y; });
  std::vector<double> label_ys;
  // The 4 units turn a line's y into the baseline of a text centred on it; the connector below
  // takes them off again.
  for (const FigureLine& line : lines) label_ys.push_back(line.y + 4);
  SpreadLabels(label_ys);

  std::string svg;
  for (size_t i = 0; i < lines.size(); ++i) {
    const FigureLine& line = lines[i];
    const std::string paint = Stroke(line.colour, "1.4");
    svg += LineElement(kTremorBox.left, line.y, kTremorBox.right, line.y,
                       paint + " stroke-dasharray=\"" + line.dash + "\"");
    // Joins the line's end at the panel's edge to its label, which SpreadLabels may have moved up
    // or down. It slopes only when the label was moved.
    svg += LineElement(kTremorBox.right, line.y, kLabelX - 4, label_ys[i] - 4, paint);
    svg += TextElement(kLabelX, label_ys[i], Font("11.5", line.colour), line.label);
  }
  return svg;
}

std::string PanelFrame(const Box& box) {
  return RectElement(box.left, box.top, box.Width(), box.Height(), Stroke(kAxisColour, "1"));
}

std::string AxisTitles(const TimeAxis& axis) {
  const std::string style = Font("12.5", kTitleColour) + " text-anchor=\"middle\"";
  // The translation applies outside the rotation: the text is turned to read upwards about its own
  // origin, which then lies at x 24 and the given y. The middle anchor centres it there.
  const auto rotated = [&](double y, const std::string& text) {
    return "<text transform=\"translate(24 " + Num(y) + ") rotate(-90)\" " + style + ">" + text +
           "</text>\n";
  };
  return rotated((kTremorBox.top + kTremorBox.bottom) / 2, "tremor frequency (Hz)") +
         rotated((kLevelBox.top + kLevelBox.bottom) / 2, "level") +
         TextElement((kLevelBox.left + kLevelBox.right) / 2, kLevelBox.bottom + 36, style,
                     TimeAxisTitle(axis));
}

// The key's two rows.
constexpr double kLegendY = 510;
// Both rows are given as text baselines; the samples beside the text are placed relative to them.
constexpr double kNoteY = 528;

std::string LegendText(double x, double y, const std::string& text) {
  return TextElement(x, y, Font("12", kTextColour), text);
}

std::string LegendLine(double x, const std::string& colour) {
  return LineElement(x, kLegendY - 4, x + 22, kLegendY - 4, Stroke(colour, "2"));
}

// Reaches from 11 units above the baseline to 1 below, about the height of the text beside it, and
// is as wide as LegendLine's sample.
std::string LegendPatch(double x, const std::string& paint) {
  return RectElement(x, kLegendY - 11, 22, 12, paint);
}

// The figure lines are the file's statistics, which count only kept frames.
std::string FiguresNote() {
  return LineElement(72, kNoteY - 4, 94, kNoteY - 4,
                     Stroke(kExtremeColour, "1.4") + " stroke-dasharray=\"2 3\"") +
         LegendText(100, kNoteY,
                    "highest, lowest, average: of the kept frames only; "
                    "threshold: the file\u2019s");
}

// The x positions are fixed and nothing measures the text, so a longer wording can run into the
// next sample: the first text has from 100 to 360.
std::string FrameLegend() {
  return LegendLine(72, kKeptColour) +
         LegendText(100, kLegendY, "kept: level at or above the file\u2019s mean") +
         LegendLine(360, kGatedColour) +
         LegendText(388, kLegendY, "gated out: quieter than the mean") +
         LegendPatch(620, Fill(kMarkedColour)) +
         LegendText(648, kLegendY, "marked: gets the marker tone") + FiguresNote();
}

// The marked strip's key: three inks, from a stray marked frame to a column
// of marked frames.
std::string StripKey(double x) {
  std::string svg;
  for (int k = 0; k < 3; ++k) {
    // k = 0 gives the least ink, k = 1 the value halfway to full and k = 2 full ink.
    const double ink = kLeastMarkInk + k * (1 - kLeastMarkInk) / 2;
    svg += RectElement(x + 8 * k, kLegendY - 11, 8, 12,
                       Fill(kMarkedInkColour) + " fill-opacity=\"" + OpacityText(ink) + "\"");
  }
  return svg;
}

// The key of a drawing by columns, and beside the time axis's title how many
// frames share the columns.
std::string ColumnLegend(const analysis::FileTrack& track) {
  const std::string columns = std::to_string(track.frames.size()) + " frames in " +
                              std::to_string(kPlotColumns) + " pixel columns";
  return LegendLine(72, kKeptColour) + LegendText(100, kLegendY, "kept: median per column") +
         LegendPatch(270, Fill(kKeptRangeColour)) + LegendText(298, kLegendY, "kept: range") +
         LegendPatch(385, Fill(kGatedColour)) + LegendText(413, kLegendY, "all frames: range") +
         StripKey(540) +
         LegendText(572, kLegendY, "marked: ink = share of the column\u2019s frames") +
         FiguresNote() +
         TextElement(kLevelBox.right, kLevelBox.bottom + 36,
                     Font("11.5", kTextColour) + " text-anchor=\"end\"", columns);
}

// The strip's name in the left margin.
std::string StripLabel() {
  return TextElement(kMarkedStrip.left - 8, kMarkedStrip.bottom,
                     Font("10", kTextColour) + " text-anchor=\"end\"", "marked");
}

}  // namespace

// The track must hold at least one frame, because ScalesFor counts back from the last. The page
// size stands in the width and height, the viewBox and the white ground, which have to change
// together. Marks come before the grid so that the shading doesn't hide it, the tremor and level
// are drawn over the grid and figure lines, and the panel frames cover their edges.
std::string TrackPlotSvg(const std::string& name, const analysis::FileTrack& track) {
  const Scales s = ScalesFor(track);
  const TrackDrawing drawing = DrawTrack(s, track);
  const TimeAxis time = TimeAxisFor(s.seconds);
  // The key must describe the way DrawTrack drew the track, so both have to agree on when columns
  // are used.
  const bool by_columns = DrawnByColumns(track);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"960\" "
         "height=\"540\" "
         "viewBox=\"0 0 960 540\" font-family=\"DejaVu Sans, Helvetica, Arial, "
         "sans-serif\">\n"
         "<title>" +
         ShownName(name) + ": tremor track</title>\n" +
         RectElement(0, 0, 960, 540, Fill("#ffffff")) + Header(name, track) + drawing.marks +
         FrequencyGrid(s) + LevelGrid(s) + TimeGrid(s, time) + FigureLines(s, track) +
         drawing.tremor + drawing.level + drawing.strip + PanelFrame(kTremorBox) +
         PanelFrame(kLevelBox) + AxisTitles(time) +
         (by_columns ? StripLabel() + ColumnLegend(track) : FrameLegend()) + "</svg>\n";
}

}  // namespace zolvextrack
