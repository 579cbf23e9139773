/*
 * Keeps a run's console output and its results together: each job given to Take prints its texts,
 * adds a recording if it succeeded and moves the progress on by one. Jobs must come one at a time
 * and in command-line order, since nothing here sorts or locks.
 */
#include "zolvextrack/run_record.h"

#include <iostream>

#include "platform/console.h"
#include "platform/standard_streams.h"

namespace zolvextrack {

RunRecord::RunRecord(const TrackOptions& options)
    : progress_("zolvextrack", options.files.size(), !options.quiet && platform::ErrorStreamIsTerminal()),
      stdout_is_terminal_(platform::ConsoleIsTerminal()),
      format_(options.format) {
  progress_.Show(0);
}

// Summary lines need the progress line out of their way only when they go
// to the terminal too.
void RunRecord::Take(const TrackJob& job) {
  if (!job.err.empty() || stdout_is_terminal_) progress_.Wipe();
  std::cerr << job.err << std::flush;
  std::cout << job.out << std::flush;
  if (job.done) {
    const bool json = format_ == TableFormat::kJson;
    // The table's name goes into the slot of the run's format; the other stays empty and so gets
    // no link.
    recordings_.push_back({job.row, job.names.plot, json ? "" : job.names.table, json ? job.names.table : "",
                           job.names.marked});
  }
  // Failures move the progress too: 3 done and 1 failed show 4.
  ++(job.done ? done_ : failed_);
  progress_.Show(done_ + failed_);
}

std::vector<tables::CorpusRow> RunRecord::rows() const {
  std::vector<tables::CorpusRow> rows;
  for (const ReportRecording& recording : recordings_) rows.push_back(recording.row);
  return rows;
}

void RunRecord::TellProblem(const std::string& line) {
  progress_.Wipe();
  std::cerr << line << std::flush;
}

void RunRecord::Finish(bool quiet) {
  progress_.Wipe();
  if (!quiet) {
    std::cerr << "zolvextrack: " << done_ << (done_ == 1 ? " recording" : " recordings") << " done, "
              << failed_ << " failed\n";
  }
}

}  // namespace zolvextrack
