#pragma once
// The run's summary table (--summary): looked at before the first FILE is
// analysed, so that a long run does not end in a table that cannot be
// written, and written whole after the last.

#include <set>
#include <string>
#include <vector>

#include "tables/corpus_table.h"
#include "zolvextrack/options.h"

namespace zolvextrack {

// Why the summary file named in `options` could not be written, in one
// line; empty when it can, or when none is asked for.
std::string SummaryFileProblem(const TrackOptions& options);

// The header and `rows`, or a JSON line per row, under a hidden name,
// renamed to `path` once whole; never over one of the outputs `written` in
// this run. False with why not.
bool WriteSummaryFile(const std::string& path, const std::vector<tables::CorpusRow>& rows, TableFormat format,
                      const std::set<std::string>& written, std::string& problem);

}  // namespace zolvextrack
