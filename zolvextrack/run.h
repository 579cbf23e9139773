#pragma once
// The work of zolvextrack over its files: each one analysed, its table,
// plot and marked copy written, its summary told; a file that fails is told
// on standard error and the others go on. Files run side by side (-j), but
// every line is told and every row kept in the order of the command line,
// with the progress on a terminal; the summary table, when asked for, and
// the closing count come once all are done.

#include "zolvextrack/options.h"

namespace zolvextrack {

// 0 when every file was analysed and written, 1 when any failed.
int TrackFiles(const TrackOptions& options);

}  // namespace zolvextrack
