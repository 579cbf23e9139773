#pragma once
// A file's results: the five-line block on the screen, then the eight-line
// entry appended to the log.

#include <string>

#include "analysis/level_statistics.h"
#include "platform/clock.h"
#include "zolvex/log_file.h"
#include "zolvex/progress.h"

namespace zolvex {

struct FileFacts {
  std::string in_path;          // InputDir + InName
  std::string out_path;         // OutputDir + OutName
  std::string threshold_typed;  // the third argument as typed, "%" included
  bool percent_mode = false;
  analysis::FileStats stats;
};

// Lines end in CR LF; names are shown through DisplayName.
std::string ResultBlock(const FileFacts& facts);
std::string LogEntry(const FileFacts& facts, const platform::LocalDateTime& now);

// The block takes the progress text's place; the clock is read after it.
void FileReport(const FileFacts& facts, const ProgressLine& progress, RunLog& log);

}  // namespace zolvex
