#pragma once

#include <string>

#include "analysis/level_statistics.h"
#include "platform/directory_search.h"
#include "platform/raw_file.h"
#include "zolvex/run_state.h"

namespace zolvex {

// Both passes over one match, InputDir + InName: pass 1 into the tracks from
// `in` (in_path opened at its first byte, or its failure to open), or from
// `whole` where the input was read whole from it, the file statistics,
// pass 2 into the marked copy at out_path, polling for ESC at each of the
// batch's points. False when a file operation failed: that is told on one
// line, a partial copy is removed, and the file gets no report.
template <class A>
bool AnalyseFile(RunState& state, const platform::FoundFile& match, platform::RawFile& in,
                 const analysis::WholeRead* whole, const std::string& in_path, const std::string& out_path,
                 analysis::FileStats& stats);

}  // namespace zolvex
