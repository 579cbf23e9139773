#pragma once
// Pass 2 into a whole file: the copy takes its name only once complete, so
// a failure, an abort or a signal leaves an older copy of that name as it
// was. The one road to a marked copy for every program that writes one.

#include <cstdint>
#include <memory>
#include <string>

#include "analysis/buffers.h"
#include "analysis/passes.h"
#include "analysis/copy_made_ahead.h"
#include "platform/raw_file.h"

namespace analysis {

enum class CopyStep { kDone, kCreate, kRead, kWrite };

struct CopyOutcome {
  CopyStep failed = CopyStep::kDone;  // the step that failed, or kDone
  std::string reason;                 // the system's reason for it
};

// Pass 2 from `in`, open at its start, into `out_path`; `in` is closed after.
// kCreate: the copy could not be created or given its name (a directory
// stands there); kRead: `in` failed; kWrite: the copy could not be written.
// A copy made ahead is given the name instead where it is, or can be made,
// this pass 2's copy; otherwise it is dropped.
template <class A>
CopyOutcome WriteMarkedCopyFile(platform::RawFile& in, const std::string& out_path,
                                AnalysisBuffers& buffers, uint16_t frame_count,
                                uint16_t threshold_index, const PassHooks& hooks,
                                std::unique_ptr<CopyMadeAhead> ahead = nullptr);

}  // namespace analysis
