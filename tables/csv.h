#pragma once
// The per-frame table: a header row, then one row per frame, LF line ends.
// Every field is a number, so no field ever needs quoting.

#include <string>

#include "analysis/file_track.h"
#include "tables/table_record.h"

namespace tables {

// Seconds with six decimals, as every time in the tables: "0.185760".
std::string SecondsText(double seconds);

// Frame i's fields: frame,start_s,centre_s,tremor_index,tremor_hz,level,kept,marked.
TableRecord FrameRecord(size_t i, const analysis::TrackFrame& frame);

std::string TrackCsv(const analysis::FileTrack& track);

}  // namespace tables
