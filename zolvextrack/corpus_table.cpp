/*
 * Writes the table of a run, one CSV line per recording. CorpusRowFigures turns counts, statistics
 * and length into texts, and CorpusCsvRow sets them between the quoted name and notice. The header
 * and the field list in CorpusCsvRow have to keep the same column order.
 */
#include "zolvextrack/corpus_table.h"

#include "analysis/frame_geometry.h"
#include "analysis/frequency_text.h"
#include "zolvextrack/csv.h"

namespace zolvextrack {

const char kCorpusCsvHeader[] =
    "name,arithmetic,frames,kept,marked,threshold_hz,highest_hz,lowest_hz,average_hz,duration_s,"
    "notice\n";

std::string QuotedField(const std::string& text) {
  std::string field = "\"";
  // A quote inside the text is doubled, so a"b becomes "a""b"; commas and line ends can stay as
  // they are between the outer quotes.
  for (char c : text) {
    field += c;
    if (c == '"') field += '"';
  }
  return field + '"';
}

CorpusFigures CorpusRowFigures(const CorpusRow& row) {
  const double seconds = static_cast<double>(row.samples) / analysis::kSampleRate;
  // The values go by position into fields that are all strings, so two swapped lines would still
  // compile and put figures under the wrong heading.
  return {row.arithmetic == TrackArithmetic::kSoftware ? "sw" : "hw",
          std::to_string(row.counts.frames),
          std::to_string(row.counts.kept),
          std::to_string(row.counts.marked),
          analysis::FrequencyText(row.stats.threshold_index),
          analysis::FrequencyText(row.stats.highest_index),
          analysis::FrequencyText(row.stats.lowest_index),
          analysis::FrequencyText(row.stats.average_index),
          SecondsText(seconds)};
}

std::string CorpusCsvRow(const CorpusRow& row) {
  const CorpusFigures f = CorpusRowFigures(row);
  std::string line = QuotedField(row.name);
  for (const std::string* field : {&f.arithmetic, &f.frames, &f.kept, &f.marked, &f.threshold_hz, &f.highest_hz,
                                   &f.lowest_hz, &f.average_hz, &f.duration_s}) {
    line += ',' + *field;
  }
  return line + ',' + QuotedField(row.notice) + '\n';
}

}  // namespace zolvextrack
