#pragma once
// The report's data as a classic script, data.js, which a page opened from
// disk may load where it may not fetch JSON:
//   window.VSA_REPORT = {"tool":"zolvextrack 1.0.0","arithmetic":"hw",
//     "threshold":"80%","made":"2026-12-24T22:50:00Z","rows":[ROW, ...]};
// ROW, one per recording in the summary table's order, with the table's
// fields (tables::CorpusRecord) and the links to the recording's outputs:
//   {"name":"take1.wav","arithmetic":"hw","frames":"60","kept":"25",
//    "marked":"2","threshold_hz":"10.4","highest_hz":"10.7","lowest_hz":"9.1",
//    "average_hz":"9.8","duration_s":"12.539683","notice":"",
//    "plot":"plots/0001.svg","csv":"...","json":"...","marked_copy":"..."}
// Every value is a string: the figures are the summary table's own texts,
// so that 10.0 reads 10.0 on the page; names hold any bytes, written as
// kit::JsonString writes them. The links are relative to the report's
// folder and percent-encoded, "" for an output not written. "</" and
// U+2028/U+2029 are escaped, so the text is safe as a script.

#include <string>
#include <vector>

#include "tables/corpus_table.h"

namespace zolvextrack {

struct ReportHeading {
  std::string tool;        // "zolvextrack 1.0.0"
  std::string arithmetic;  // "hw" or "sw"
  std::string threshold;   // as given, "80%"
  std::string made;        // "2026-12-24T22:50:00Z"
};

struct RecordingLinks {
  std::string plot, csv, json, marked_copy;
};

struct ReportDataRow {
  const tables::CorpusRow* row;
  RecordingLinks links;
};

std::string ReportDataScript(const ReportHeading& heading, const std::vector<ReportDataRow>& rows);

// kit::JsonString made safe as script text: "</" as "<\/", U+2028 and
// U+2029 as escapes.
std::string ScriptJsonString(const std::string& bytes);

}  // namespace zolvextrack
