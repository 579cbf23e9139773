#include "zolvextrack/run.h"

#include <string>
#include <vector>

#include "analysis/buffers.h"
#include "analysis/passes.h"
#include "kit/arith.h"
#include "kit/ordered_pool.h"
#include "kit/own_thread.h"
#include "kit/output_claims.h"
#include "tables/corpus_table.h"
#include "zolvextrack/output_names.h"
#include "zolvextrack/report.h"
#include "zolvextrack/run_record.h"
#include "zolvextrack/summary_file.h"
#include "zolvextrack/track_job.h"

namespace zolvextrack {
namespace {

// Jobs waiting beside those under way: enough that no thread waits for the
// caller's thread to hand it the next FILE.
constexpr unsigned kJobsPerThread = 4;

// How the run spreads its work: FILEs side by side, each on one thread; or,
// with fewer FILEs than threads, one after another with each one's frames
// spread over every processor.
struct Spread {
  unsigned workers;  // beside the caller's thread
  analysis::Pass1Threads pass1;
};

Spread SpreadOf(const TrackOptions& options) {
  const unsigned threads = options.jobs != 0 ? options.jobs : kit::PoolWorkers() + 1;
  if (threads > 1 && options.files.size() < threads) return {0, analysis::Pass1Threads::kEveryProcessor};
  return {threads - 1, analysis::Pass1Threads::kCallerOnly};
}

// The inputs an output may not replace: standard input has no name.
std::vector<std::string> NamedInputs(const std::vector<std::string>& files) {
  std::vector<std::string> named;
  for (const std::string& file : files)
    if (file != kStandardInput) named.push_back(file);
  return named;
}

// Names are claimed in the order of the command line before the FILE is
// handed to a thread, so that which FILE gets a name never depends on which
// thread is quicker.
void Claim(TrackJob& job, const TrackOptions& options, kit::OutputClaims& claims) {
  job.refusal.clear();
  if (!NamesOfOutputs(job.file, options, job.names, job.refusal)) return;
  const std::vector<std::string> outputs = {job.names.table, job.names.plot, job.names.marked};
  for (const std::string& output : outputs) {
    if (output.empty()) continue;
    if (const auto refusal = claims.Refusal(output)) {
      job.refusal = *refusal;
      return;
    }
  }
  for (const std::string& output : outputs)
    if (!output.empty()) claims.Written(output);
}

bool SummaryWritten(const TrackOptions& options, const kit::OutputClaims& claims, RunRecord& record) {
  if (options.summary_path.empty()) return true;
  std::string problem;
  if (WriteSummaryFile(options.summary_path, record.rows(), options.format, claims.written(), problem))
    return true;
  record.TellProblem(ToolLine(options.summary_path, problem));
  return false;
}

bool ReportWritten(const TrackOptions& options, kit::OutputClaims& claims, RunRecord& record) {
  if (options.report_dir.empty()) return true;
  const ReportHeading heading{"zolvextrack " VSA_VERSION,
                              options.arithmetic == tables::TrackArithmetic::kSoftware ? "sw" : "hw",
                              options.threshold_text, ReportTimeNow()};
  std::string problem;
  if (WriteReport(options.report_dir, heading, record.recordings(), claims, problem)) return true;
  record.TellProblem(ToolLine(options.report_dir, problem));
  return false;
}

// Each FILE claims its names and goes to the pool in turn; the jobs come
// back in the same order, whichever thread was quicker.
template <class A>
void TrackInOrder(const TrackOptions& options, const Spread& spread, kit::OutputClaims& claims,
                  RunRecord& record) {
  std::vector<analysis::AnalysisBuffers> buffers(spread.workers + 1);
  for (analysis::AnalysisBuffers& own : buffers) analysis::AllocateBuffers(own);
  {
    kit::OrderedPool<TrackJob> pool(kJobsPerThread * (spread.workers + 1), spread.workers,
                                    kit::PoolPolicy{true, 1}, [&](TrackJob& job, unsigned thread) {
                                      RunTrackJob<A>(job, options, buffers[thread], spread.pass1);
                                    });
    if (!pool.StartFailure().empty())
      record.TellProblem(kit::FewerThreadsLine("zolvextrack", "analysing", pool.Threads(), spread.workers + 1,
                                               "cannot start more: " + pool.StartFailure()));
    kit::RunInOrder(
        pool, options.files.size(),
        [&](TrackJob& job, size_t n) {
          job.file = options.files[n];
          Claim(job, options, claims);
        },
        [&](TrackJob& job) { record.Take(job); });
  }
  for (auto own = buffers.rbegin(); own != buffers.rend(); ++own) analysis::ReleaseBuffers(*own);
}

template <class A>
int TrackFilesWith(const TrackOptions& options) {
  const std::vector<std::string> named_inputs = NamedInputs(options.files);
  kit::OutputClaims claims(named_inputs);
  RunRecord record(options);
  TrackInOrder<A>(options, SpreadOf(options), claims, record);
  const bool summary_written = SummaryWritten(options, claims, record);
  const bool report_written = ReportWritten(options, claims, record);
  record.Finish(options.quiet);
  return record.AllDone() && summary_written && report_written ? 0 : 1;
}

}  // namespace

int TrackFiles(const TrackOptions& options) {
  return options.arithmetic == tables::TrackArithmetic::kSoftware ? TrackFilesWith<kit::SoftArith>(options)
                                                          : TrackFilesWith<kit::HardArith>(options);
}

}  // namespace zolvextrack
