#pragma once
// The tables as JSON: the per-frame table as one array with an object per
// frame on a line of its own, the run's table as JSON Lines. Keys, order and
// value texts are the CSV's; flags are true/false and the text fields JSON
// strings (kit/json_text.h tells how any bytes are written).

#include <string>

#include "analysis/file_track.h"
#include "tables/corpus_table.h"
#include "tables/table_record.h"

namespace zolvextrack {

// {"key":value,...} without a line end.
std::string JsonObject(const tables::TableRecord& record);

// "[", a line per frame, "]", LF line ends, ending with a line end.
std::string TrackJson(const analysis::FileTrack& track);

// One JSON Lines line: the row's object and a line end.
std::string CorpusJsonLine(const tables::CorpusRow& row);

}  // namespace zolvextrack
