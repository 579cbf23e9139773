/*
 * Writes a track as CSV text, the header first and then one Row per frame. A frame's number is its
 * place in track.frames, and both of its times are worked out from that number.
 */
#include "zolvextrack/csv.h"

#include <cstdio>

#include "analysis/frequency_text.h"

namespace zolvextrack {

const char kTrackCsvHeader[] = "frame,start_s,centre_s,tremor_index,tremor_hz,level,kept,marked\n";

std::string SecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", seconds);
  return text;
}

namespace {

// The fields follow kTrackCsvHeader, so a new column has to go into both at the same place.
std::string Row(size_t i, const TrackFrame& frame) {
  return std::to_string(i) + ',' + SecondsText(FrameStartSeconds(i)) + ',' +
         SecondsText(FrameCentreSeconds(i)) + ',' + std::to_string(frame.tremor_index) + ',' +
         analysis::FrequencyText(frame.tremor_index) + ',' + std::to_string(frame.level) + ',' +
         (frame.kept ? '1' : '0') + ',' + (frame.marked ? '1' : '0') + '\n';
}

}  // namespace

std::string TrackCsv(const FileTrack& track) {
  std::string csv = kTrackCsvHeader;
  for (size_t i = 0; i < track.frames.size(); ++i) csv += Row(i, track.frames[i]);
  return csv;
}

}  // namespace zolvextrack
