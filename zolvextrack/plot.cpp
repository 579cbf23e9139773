#include "zolvextrack/plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "analysis/frame_geometry.h"
#include "analysis/tremor_band.h"
#include "zolvextrack/axis.h"
#include "zolvextrack/summary.h"
#include "zolvextrack/xml_text.h"

namespace zolvextrack {
namespace {

struct Box {
  double left, top, right, bottom;
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
};
constexpr Box kTremorBox{72, 74, 826, 374};
constexpr Box kLevelBox{72, 392, 826, 452};
constexpr double kLabelX = 842;
constexpr double kLabelGap = 14;
constexpr double kTopIndex = analysis::kTopIndex;
constexpr double kStepSeconds = double(analysis::kBlockSamples) / analysis::kSampleRate;
constexpr size_t kLongestNameShown = 72;

constexpr char kKeptColour[] = "#1f5fa8";
constexpr char kGatedColour[] = "#c3cdd8";
constexpr char kMarkedColour[] = "#f8dcd6";
constexpr char kThresholdColour[] = "#c0392b";
constexpr char kExtremeColour[] = "#5f6b78";
constexpr char kAverageColour[] = "#2e7d32";
constexpr char kGridColour[] = "#e4e8ee";
constexpr char kAxisColour[] = "#8a94a0";
constexpr char kTextColour[] = "#4a5561";
constexpr char kTitleColour[] = "#1d242b";
constexpr char kKeptLevelColour[] = "#9db8d6";
constexpr char kGatedLevelColour[] = "#dfe5ec";

std::string Num(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

struct Scales {
  double seconds;    // the span shown: 0 to the end of the last frame
  double level_top;  // the level at the top of its panel

  double X(double at) const { return kTremorBox.left + kTremorBox.Width() * at / seconds; }
  double TremorY(double index) const {
    return kTremorBox.bottom - kTremorBox.Height() * index / kTopIndex;
  }
  double LevelY(double level) const {
    return kLevelBox.bottom - kLevelBox.Height() * level / level_top;
  }
  // A frame is drawn over the step it stands for, centred on its centre.
  double FrameLeft(size_t i) const { return X(FrameCentreSeconds(i) - kStepSeconds / 2); }
  double FrameRight(size_t i) const { return X(FrameCentreSeconds(i) + kStepSeconds / 2); }
};

Scales ScalesFor(const FileTrack& track) {
  const size_t last = track.frames.size() - 1;
  uint16_t loudest = 0;
  for (const TrackFrame& frame : track.frames) loudest = std::max(loudest, frame.level);
  const double level_step = NiceStep(loudest, 2);
  const double seconds =
      static_cast<double>(last * analysis::kBlockSamples + analysis::kFrameSamples) / analysis::kSampleRate;
  return Scales{seconds, std::max(1.0, std::ceil(loudest / level_step) * level_step)};
}

std::string At(const char* name, double value) {
  return std::string(" ") + name + "=\"" + Num(value) + "\"";
}

std::string Fill(const std::string& colour) { return "fill=\"" + colour + "\""; }

std::string Stroke(const std::string& colour, const std::string& width) {
  return "fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"" + width + "\"";
}

std::string Font(const std::string& size, const std::string& colour) {
  return "font-size=\"" + size + "\" " + Fill(colour);
}

std::string LineElement(double x1, double y1, double x2, double y2, const std::string& paint) {
  return "<line" + At("x1", x1) + At("y1", y1) + At("x2", x2) + At("y2", y2) + " " + paint + "/>\n";
}

std::string TextElement(double x, double y, const std::string& style, const std::string& text) {
  return "<text" + At("x", x) + At("y", y) + " " + style + ">" + text + "</text>\n";
}

std::string RectElement(double x, double y, double width, double height, const std::string& paint) {
  return "<rect" + At("x", x) + At("y", y) + At("width", width) + At("height", height) + " " +
         paint + "/>\n";
}

using Run = std::pair<size_t, size_t>;  // first and last frame, both included

std::vector<Run> Runs(const std::vector<TrackFrame>& frames,
                      const std::function<bool(const TrackFrame&)>& holds) {
  std::vector<Run> runs;
  for (size_t i = 0; i < frames.size(); ++i) {
    if (!holds(frames[i])) continue;
    if (!runs.empty() && runs.back().second + 1 == i) {
      runs.back().second = i;
    } else {
      runs.emplace_back(i, i);
    }
  }
  return runs;
}

// From the left edge of the run's first frame along its tops to the right
// edge of its last.
std::string StepPath(const Scales& s, const Run& run, const std::function<double(size_t)>& y) {
  std::string path = "M" + Num(s.FrameLeft(run.first)) + " " + Num(y(run.first));
  for (size_t i = run.first; i <= run.second; ++i) {
    if (i > run.first) path += "V" + Num(y(i));
    path += "H" + Num(s.FrameRight(i));
  }
  return path;
}

std::string PathElement(const std::string& d, const std::string& paint) {
  return "<path d=\"" + d + "\" " + paint + "/>\n";
}

std::string ShownName(const std::string& name) {
  if (name.size() <= kLongestNameShown) return XmlText(name);
  size_t cut = kLongestNameShown - 2;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return XmlText(name.substr(0, cut)) + "\u2026";
}

std::string Header(const std::string& name, const FileTrack& track) {
  const auto kept = std::count_if(track.frames.begin(), track.frames.end(),
                                  [](const TrackFrame& f) { return f.kept; });
  const auto marked = std::count_if(track.frames.begin(), track.frames.end(),
                                    [](const TrackFrame& f) { return f.marked; });
  const std::string counts = FrameCountText(track.frames.size()) + ", " + std::to_string(kept) +
                             " kept, " + std::to_string(marked) + " marked";
  return TextElement(kTremorBox.left, 32, Font("18", kTitleColour) + " font-weight=\"bold\"",
                     ShownName(name)) +
         TextElement(kTremorBox.left, 55, Font("13", kTextColour),
                     counts + " \u00b7 " + FiguresText(track, " \u00b7 "));
}

std::string MarkedShading(const Scales& s, const FileTrack& track) {
  std::string svg;
  for (const Run& run : Runs(track.frames, [](const TrackFrame& f) { return f.marked; })) {
    const double left = s.FrameLeft(run.first);
    svg += RectElement(left, kTremorBox.top, s.FrameRight(run.second) - left, kTremorBox.Height(),
                       Fill(kMarkedColour));
  }
  return svg;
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
    svg += AxisLabel(kTremorBox.left - 8, y + 4, "end", TickText(8.0 + index / 10.0, 0.5));
  }
  return svg;
}

std::string LevelGrid(const Scales& s) {
  std::string svg;
  const double step = NiceStep(s.level_top, 2);
  for (int k = 0; k * step <= s.level_top + 1e-9; ++k) {
    const double y = s.LevelY(k * step);
    svg += GridLine(kLevelBox.left, y, kLevelBox.right, y);
    svg += AxisLabel(kLevelBox.left - 8, y + 4, "end", TickText(k * step, step));
  }
  return svg;
}

std::string TimeGrid(const Scales& s) {
  std::string svg;
  const double step = NiceStep(s.seconds, 10);
  for (int k = 0; k * step <= s.seconds + 1e-9; ++k) {
    const double x = s.X(k * step);
    svg += GridLine(x, kTremorBox.top, x, kTremorBox.bottom);
    svg += GridLine(x, kLevelBox.top, x, kLevelBox.bottom);
    svg += AxisLabel(x, kLevelBox.bottom + 17, "middle", TickText(k * step, step));
  }
  return svg;
}

// Every frame faint, then the frames the gate kept drawn over them.
std::string TremorLines(const Scales& s, const FileTrack& track) {
  const auto y = [&](size_t i) { return s.TremorY(track.frames[i].tremor_index); };
  std::string all;
  for (const Run& run : Runs(track.frames, [](const TrackFrame&) { return true; })) {
    all += StepPath(s, run, y);
  }
  std::string kept;
  for (const Run& run : Runs(track.frames, [](const TrackFrame& f) { return f.kept; })) {
    kept += StepPath(s, run, y);
  }
  return PathElement(all, Stroke(kGatedColour, "1.5")) +
         PathElement(kept, Stroke(kKeptColour, "2"));
}

std::string LevelBars(const Scales& s, const FileTrack& track) {
  const auto y = [&](size_t i) { return s.LevelY(track.frames[i].level); };
  const auto area = [&](bool kept) {
    std::string d;
    for (const Run& run :
         Runs(track.frames, [kept](const TrackFrame& f) { return f.kept == kept; })) {
      d += "M" + Num(s.FrameLeft(run.first)) + " " + Num(kLevelBox.bottom) + "L" +
           StepPath(s, run, y).substr(1) + "V" + Num(kLevelBox.bottom) + "Z";
    }
    return d;
  };
  return PathElement(area(false), Fill(kGatedLevelColour)) +
         PathElement(area(true), Fill(kKeptLevelColour));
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
    double Top() const { return sum / count - (count - 1) * kLabelGap / 2; }
  };
  std::vector<Group> groups;
  for (size_t i = 0; i < ys.size(); ++i) {
    groups.push_back({i, 1, ys[i]});
    while (groups.size() > 1) {
      Group& above = groups[groups.size() - 2];
      const Group& last = groups.back();
      if (last.Top() >= above.Top() + above.count * kLabelGap) break;
      above.count += last.count;
      above.sum += last.sum;
      groups.pop_back();
    }
  }
  for (const Group& g : groups) {
    for (size_t k = 0; k < g.count; ++k) ys[g.first + k] = g.Top() + k * kLabelGap;
  }
}

std::string FigureLines(const Scales& s, const FileTrack& track) {
  const analysis::FileStats& st = track.stats;
  std::vector<FigureLine> lines = {
      {FigureText("highest", st.highest_index), s.TremorY(st.highest_index), kExtremeColour, "2 3"},
      {FigureText("threshold", st.threshold_index), s.TremorY(st.threshold_index), kThresholdColour,
       "7 4"},
      {FigureText("average", st.average_index), s.TremorY(st.average_index), kAverageColour,
       "10 3 2 3"},
      {FigureText("lowest", st.lowest_index), s.TremorY(st.lowest_index), kExtremeColour, "2 3"},
  };
  std::stable_sort(lines.begin(), lines.end(),
                   [](const FigureLine& a, const FigureLine& b) { return a.y < b.y; });
  std::vector<double> label_ys;
  for (const FigureLine& line : lines) label_ys.push_back(line.y + 4);
  SpreadLabels(label_ys);

  std::string svg;
  for (size_t i = 0; i < lines.size(); ++i) {
    const FigureLine& line = lines[i];
    const std::string paint = Stroke(line.colour, "1.4");
    svg += LineElement(kTremorBox.left, line.y, kTremorBox.right, line.y,
                       paint + " stroke-dasharray=\"" + line.dash + "\"");
    svg += LineElement(kTremorBox.right, line.y, kLabelX - 4, label_ys[i] - 4, paint);
    svg += TextElement(kLabelX, label_ys[i], Font("11.5", line.colour), line.label);
  }
  return svg;
}

std::string PanelFrame(const Box& box) {
  return RectElement(box.left, box.top, box.Width(), box.Height(), Stroke(kAxisColour, "1"));
}

std::string AxisTitles() {
  const std::string style = Font("12.5", kTitleColour) + " text-anchor=\"middle\"";
  const auto rotated = [&](double y, const std::string& text) {
    return "<text transform=\"translate(24 " + Num(y) + ") rotate(-90)\" " + style + ">" + text +
           "</text>\n";
  };
  return rotated((kTremorBox.top + kTremorBox.bottom) / 2, "tremor frequency (Hz)") +
         rotated((kLevelBox.top + kLevelBox.bottom) / 2, "level") +
         TextElement((kLevelBox.left + kLevelBox.right) / 2, kLevelBox.bottom + 36, style,
                     "time (s)");
}

std::string Legend() {
  constexpr double y = 524;
  const std::string text = Font("12", kTextColour);
  return LineElement(72, y - 4, 94, y - 4, Stroke(kKeptColour, "2")) +
         TextElement(100, y, text, "kept: level at or above the file\u2019s mean") +
         LineElement(360, y - 4, 382, y - 4, Stroke(kGatedColour, "2")) +
         TextElement(388, y, text, "gated out: quieter than the mean") +
         RectElement(620, y - 11, 22, 12, Fill(kMarkedColour)) +
         TextElement(648, y, text, "marked: gets the marker tone");
}

}  // namespace

std::string TrackPlotSvg(const std::string& name, const FileTrack& track) {
  const Scales s = ScalesFor(track);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"960\" height=\"540\" "
         "viewBox=\"0 0 960 540\" font-family=\"DejaVu Sans, Helvetica, Arial, sans-serif\">\n"
         "<title>" +
         ShownName(name) + ": tremor track</title>\n" +
         RectElement(0, 0, 960, 540, Fill("#ffffff")) + Header(name, track) +
         MarkedShading(s, track) + FrequencyGrid(s) + LevelGrid(s) + TimeGrid(s) +
         FigureLines(s, track) + TremorLines(s, track) + LevelBars(s, track) +
         PanelFrame(kTremorBox) + PanelFrame(kLevelBox) + AxisTitles() + Legend() + "</svg>\n";
}

}  // namespace zolvextrack
