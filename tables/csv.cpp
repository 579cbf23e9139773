/*
 * Renders a track as a table with one line per frame; FrameRecord sets the columns, and TrackCsv
 * takes both the header and the lines from it, so the two cannot disagree.
 */
#include "tables/csv.h"

#include <cstdio>

#include "analysis/frequency_text.h"

namespace tables {

std::string SecondsText(double seconds) {
  char text[32];
  // snprintf cuts at the buffer's size: six decimals, the point and the final zero leave 24
  // characters for sign and whole seconds.
  std::snprintf(text, sizeof text, "%.6f", seconds);
  return text;
}

TableRecord FrameRecord(size_t i, const analysis::TrackFrame& frame) {
  const auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
  return {
      {"frame", std::to_string(i), FieldKind::kNumber},
      {"start_s", SecondsText(analysis::FrameStartSeconds(i)), FieldKind::kNumber},
      {"centre_s", SecondsText(analysis::FrameCentreSeconds(i)), FieldKind::kNumber},
      {"tremor_index", std::to_string(frame.tremor_index), FieldKind::kNumber},
      {"tremor_hz", analysis::FrequencyText(frame.tremor_index), FieldKind::kNumber},
      {"level", std::to_string(frame.level), FieldKind::kNumber},
      {"kept", flag(frame.kept), FieldKind::kFlag},
      {"marked", flag(frame.marked), FieldKind::kFlag},
  };
}

std::string TrackCsv(const analysis::FileTrack& track) {
  // An empty track still gives this header line.
  std::string csv = CsvHeader(FrameRecord(0, {}));
  for (size_t i = 0; i < track.frames.size(); ++i) csv += CsvLine(FrameRecord(i, track.frames[i]));
  return csv;
}

}  // namespace tables
