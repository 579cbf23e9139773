#pragma once
// One FILE's whole work, on whichever thread takes it: its input read, its
// analysis, its table, plot and marked copy written, and what it has to say
// kept as text for the run to tell in the order of the command line, so
// that files done side by side tell exactly what files done one by one do.

#include <string>

#include "analysis/buffers.h"
#include "analysis/passes.h"
#include "tables/corpus_table.h"
#include "zolvextrack/options.h"
#include "zolvextrack/output_names.h"

namespace zolvextrack {

struct TrackJob {
  std::string file;     // as given
  OutputNames names;    // claimed for it in the run
  std::string refusal;  // why it may not be done at all; empty when it may
  // What it did:
  bool done = false;  // analysed and every output written
  std::string out;    // its lines for standard output
  std::string err;    // its lines for standard error
  tables::CorpusRow row;      // its row of the summary table, when done
};

// `buffers` are the calling thread's own.
template <class A>
void RunTrackJob(TrackJob& job, const TrackOptions& options, analysis::AnalysisBuffers& buffers,
                 analysis::Pass1Threads threads);

// "zolvextrack: NAME: what" and a line end.
std::string ToolLine(const std::string& file, const std::string& what);

}  // namespace zolvextrack
