#pragma once
// The table of a whole run, one row per recording analysed, in the order of
// the command line, after a header row; LF line ends. The two text fields,
// the name and the notice, are always in double quotes with any double
// quote inside doubled (RFC 4180), so a name may hold any byte, a comma or a
// line break included; every other field is a number or hw/sw.

#include <cstdint>
#include <string>

#include "analysis/level_statistics.h"
#include "tables/summary.h"
#include "tables/table_record.h"
#include "tables/track_arithmetic.h"

namespace tables {

struct CorpusRow {
  std::string name;  // the FILE as given, byte for byte
  TrackArithmetic arithmetic = TrackArithmetic::kHardware;
  FrameCounts counts;
  analysis::FileStats stats;
  uint64_t samples = 0;  // in the whole recording, analysed or not
  std::string notice;    // empty when there is none
};

// The row's fields: name,arithmetic,frames,kept,marked,threshold_hz,
// highest_hz,lowest_hz,average_hz,duration_s,notice.
TableRecord CorpusRecord(const CorpusRow& row);

// The header row, with its line end.
std::string CorpusCsvHeader();

// The row's figures as the table writes them: "hw" or "sw", counts in
// decimal, frequencies as analysis::FrequencyText, the duration as
// SecondsText.
struct CorpusFigures {
  std::string arithmetic, frames, kept, marked, threshold_hz, highest_hz, lowest_hz, average_hz,
      duration_s;
};
CorpusFigures CorpusRowFigures(const CorpusRow& row);

// One row, with its line end.
std::string CorpusCsvRow(const CorpusRow& row);

}  // namespace tables
