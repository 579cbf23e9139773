#pragma once
// The per-frame table: a header row, then one row per frame, LF line ends.
// Every field is a number, so no field ever needs quoting.

#include <string>

#include "zolvextrack/file_track.h"

namespace zolvextrack {

extern const char kTrackCsvHeader[];

// Seconds with six decimals, as every time in the tables: "0.185760".
std::string SecondsText(double seconds);

std::string TrackCsv(const FileTrack& track);

}  // namespace zolvextrack
