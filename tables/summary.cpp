/*
 * Puts a track's counts and figures into words. The small texts build on each other:
 * ThresholdCaption and FigureText feed FiguresText, which TrackSummary puts behind the name and
 * the frame count. Frequencies are held as table indices and become hertz only here, through
 * FrequencyText.
 */
#include "tables/summary.h"

#include "analysis/frequency_text.h"

namespace tables {

FrameCounts CountFrames(const analysis::FileTrack& track) {
  FrameCounts counts;
  counts.frames = track.frames.size();
  for (const analysis::TrackFrame& frame : track.frames) {
    // Relies on the flags converting to 0 or 1, so that adding them up counts the frames that have
    // them set.
    counts.kept += frame.kept;
    counts.marked += frame.marked;
  }
  return counts;
}

std::string FrameCountText(size_t frames) {
  // Only 1 takes the singular; an empty track reads "0 frames".
  return std::to_string(frames) + (frames == 1 ? " frame" : " frames");
}

std::string FigureText(const std::string& what, uint16_t index) {
  return what + " " + analysis::FrequencyText(index) + " Hz";
}

std::string ThresholdCaption(const analysis::FileTrack& track) {
  std::string caption = analysis::FrequencyText(track.stats.threshold_index) + " Hz";
  if (track.threshold.percent_mode)
    caption += " = " + std::to_string(track.threshold.percent) + "%";
  return caption;
}

std::string FiguresText(const analysis::FileTrack& track, const std::string& separator) {
  return "threshold " + ThresholdCaption(track) + separator +
         FigureText("highest", track.stats.highest_index) + separator +
         FigureText("lowest", track.stats.lowest_index) + separator +
         FigureText("average", track.stats.average_index);
}

std::string TrackSummary(const std::string& name, const analysis::FileTrack& track) {
  return name + ": " + FrameCountText(track.frames.size()) + ", " + FiguresText(track, ", ");
}

}  // namespace tables
