#pragma once
// The work of zolvextrack over its files: each one analysed, its table and
// plot written, its summary told; a file that fails is told on standard
// error and the others go on. The summary table, when asked for, is written
// once all are done.

#include "zolvextrack/options.h"

namespace zolvextrack {

// 0 when every file was analysed and written, 1 when any failed.
int TrackFiles(const TrackOptions& options);

}  // namespace zolvextrack
