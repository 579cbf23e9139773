#pragma once
// What a run has told and gathered, FILE by FILE in the order of the command
// line: each FILE's lines on standard output and standard error, its row of
// the summary table, the count of those done and failed, and the progress
// line on a terminal, wiped before any other line.

#include <cstddef>
#include <string>
#include <vector>

#include "kit/run_progress.h"
#include "tables/corpus_table.h"
#include "zolvextrack/options.h"
#include "zolvextrack/report.h"
#include "zolvextrack/track_job.h"

namespace zolvextrack {

class RunRecord {
 public:
  explicit RunRecord(const TrackOptions& options);

  // The next FILE's job, done.
  void Take(const TrackJob& job);
  // A line of the run's own, such as the summary table's failure.
  void TellProblem(const std::string& line);
  // The progress line gives way to the count, or to nothing under -q.
  void Finish(bool quiet);

  std::vector<tables::CorpusRow> rows() const;
  // The FILEs done, with the names of their outputs, for the report.
  const std::vector<ReportRecording>& recordings() const { return recordings_; }
  bool AllDone() const { return failed_ == 0; }

 private:
  kit::RunProgress progress_;
  const bool stdout_is_terminal_;
  const TableFormat format_;
  std::vector<ReportRecording> recordings_;
  size_t done_ = 0, failed_ = 0;
};

}  // namespace zolvextrack
