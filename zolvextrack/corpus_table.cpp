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
  for (char c : text) {
    field += c;
    if (c == '"') field += '"';
  }
  return field + '"';
}

std::string CorpusCsvRow(const CorpusRow& row) {
  const auto hz = [](uint16_t index) { return ',' + analysis::FrequencyText(index); };
  const double seconds = static_cast<double>(row.samples) / analysis::kSampleRate;
  return QuotedField(row.name) + ',' + (row.arithmetic == TrackArithmetic::kSoftware ? "sw" : "hw") +
         ',' + std::to_string(row.counts.frames) + ',' + std::to_string(row.counts.kept) + ',' +
         std::to_string(row.counts.marked) + hz(row.stats.threshold_index) + hz(row.stats.highest_index) +
         hz(row.stats.lowest_index) + hz(row.stats.average_index) + ',' + SecondsText(seconds) + ',' +
         QuotedField(row.notice) + '\n';
}

}  // namespace zolvextrack
