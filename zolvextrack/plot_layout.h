#pragma once
// Where the plot puts things: its two panels, its colours, and the scales
// from frames, indexes and levels to page coordinates.

#include <cstddef>

#include "analysis/file_track.h"
#include "analysis/frame_geometry.h"
#include "analysis/tremor_band.h"

namespace zolvextrack {

struct Box {
  double left, top, right, bottom;
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
};
constexpr Box kTremorBox{72, 74, 826, 374};
constexpr Box kLevelBox{72, 398, 826, 452};
// Between the two panels: the marked frames of a track drawn by columns.
constexpr Box kMarkedStrip{72, 378, 826, 387};
// One pixel column of the panels per unit of width.
constexpr size_t kPlotColumns = static_cast<size_t>(kTremorBox.right - kTremorBox.left);
constexpr double kTopIndex = analysis::kTopIndex;
constexpr double kStepSeconds = double(analysis::kBlockSamples) / analysis::kSampleRate;

constexpr char kKeptColour[] = "#1f5fa8";
constexpr char kGatedColour[] = "#c3cdd8";
constexpr char kMarkedColour[] = "#f8dcd6";
constexpr char kMarkedInkColour[] = "#c0392b";
constexpr char kThresholdColour[] = "#c0392b";
constexpr char kExtremeColour[] = "#5f6b78";
constexpr char kAverageColour[] = "#2e7d32";
constexpr char kGridColour[] = "#e4e8ee";
constexpr char kAxisColour[] = "#8a94a0";
constexpr char kTextColour[] = "#4a5561";
constexpr char kTitleColour[] = "#1d242b";
constexpr char kKeptLevelColour[] = "#9db8d6";
constexpr char kGatedLevelColour[] = "#dfe5ec";
constexpr char kKeptRangeColour[] = "#8db2e0";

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
  double FrameLeft(size_t i) const { return X(analysis::FrameCentreSeconds(i) - kStepSeconds / 2); }
  double FrameRight(size_t i) const { return X(analysis::FrameCentreSeconds(i) + kStepSeconds / 2); }
};

Scales ScalesFor(const analysis::FileTrack& track);

}  // namespace zolvextrack
