#pragma once
// Everything one run of the analyser holds. All of it starts empty; start-up
// sets the command-line values and the directories once, the batch the rest.

#include <cstdint>
#include <string>

#include "analysis/buffers.h"
#include "analysis/level_statistics.h"
#include "analysis/whole_read.h"
#include "kit/file_identity_table.h"
#include "zolvex/log_file.h"
#include "zolvex/progress.h"

namespace zolvex {

struct RunState {
  std::string input_files;      // InputFiles
  std::string output_path;      // OutputPath, one trailing separator removed
  std::string threshold_typed;  // the third argument as typed, "%" included
  analysis::Threshold threshold;          // PercentMode, ThresholdPercent, ThresholdIndex

  // Empty or ending in the separator; OutputDir always ends in one.
  std::string home_dir;
  std::string input_dir;
  std::string output_dir;
  RunLog log;

  analysis::AnalysisBuffers buffers;
  bool buffers_held = false;

  bool look_ahead = false;  // the matches after the current one are analysed ahead
  // A short input read whole, for its notices and its pass 1.
  analysis::WholeRead whole_read;

  ProgressLine progress;
  uint16_t files_done = 0;  // FilesDone
  // The marked copies this run has written, each under its input's path.
  kit::FileIdentityTable copies_written;
};

void TakeRunBuffers(RunState& state);
// Runs once, at the end of the batch or on an ESC abort; later calls do nothing.
void ReleaseRunBuffers(RunState& state);

}  // namespace zolvex
