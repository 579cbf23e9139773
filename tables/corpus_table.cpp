/*
 * Lays out one analysed recording as a row of the run's table; CorpusRecord alone sets the columns
 * and their order, and the header and the data lines are both rendered from it, so a column added
 * there shows up in both.
 */
#include "tables/corpus_table.h"

#include "analysis/frame_geometry.h"
#include "analysis/frequency_text.h"
#include "tables/csv.h"

namespace tables {

TableRecord CorpusRecord(const CorpusRow& row) {
  const auto hz = [](uint16_t index) { return analysis::FrequencyText(index); };
  // The cast makes this a floating-point division, so the part of a second after the last whole
  // one is kept.
  const double seconds = static_cast<double>(row.samples) / analysis::kSampleRate;
  return {
      {"name", row.name, FieldKind::kText},
      {"arithmetic", ArithmeticName(row.arithmetic), FieldKind::kWord},
      {"frames", std::to_string(row.counts.frames), FieldKind::kNumber},
      {"kept", std::to_string(row.counts.kept), FieldKind::kNumber},
      {"marked", std::to_string(row.counts.marked), FieldKind::kNumber},
      {"threshold_hz", hz(row.stats.threshold_index), FieldKind::kNumber},
      {"highest_hz", hz(row.stats.highest_index), FieldKind::kNumber},
      {"lowest_hz", hz(row.stats.lowest_index), FieldKind::kNumber},
      {"average_hz", hz(row.stats.average_index), FieldKind::kNumber},
      {"duration_s", SecondsText(seconds), FieldKind::kNumber},
      {"notice", row.notice, FieldKind::kText},
  };
}

// Column names do not depend on the values, so a default row is enough to get them.
std::string CorpusCsvHeader() { return CsvHeader(CorpusRecord({})); }

std::string CorpusCsvRow(const CorpusRow& row) { return CsvLine(CorpusRecord(row)); }

}  // namespace tables
