#include "zolvexprep/prep_run.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <optional>

#include "kit/display_name.h"
#include "kit/mirrored_folders.h"
#include "kit/ordered_pool.h"
#include "kit/own_thread.h"
#include "kit/output_claims.h"
#include "kit/run_progress.h"
#include "platform/address_space.h"
#include "platform/console.h"
#include "platform/path_text.h"
#include "platform/standard_streams.h"
#include "zolvexprep/prep_job.h"

namespace zolvexprep {

namespace {

// Jobs waiting beside those under way: enough that no thread waits for the
// caller's thread to hand it the next FILE.
constexpr unsigned kJobsPerThread = 4;

std::string Plural(uint64_t count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::vector<std::string> NamedInputs(const std::vector<std::string>& files) {
  std::vector<std::string> named;
  for (const std::string& file : files)
    if (file != kit::kStandardInput) named.push_back(file);
  return named;
}

// Names are claimed in the order of the command line before the FILE is
// handed to a thread, so which FILE gets a name never depends on which
// thread is quicker.
void Claim(PrepJob& job, const PrepOptions& options, kit::OutputClaims& claims) {
  job.refusal.clear();
  job.folder.clear();
  if (!options.output_name.empty()) {
    job.output = options.output_name;
  } else {
    std::string mirrored;
    if (options.keep_folders && !kit::MirroredFolder(job.file, mirrored, job.refusal)) return;
    const std::string folder = kit::UnderOutputFolder(options.output_dir, mirrored);
    if (!mirrored.empty()) job.folder = folder;
    job.output = platform::InDirectory(folder, OutputName(job.file));
  }
  if (job.output == kit::kStandardInput) return;
  if (const auto refusal = claims.Refusal(job.output)) {
    job.refusal = *refusal;
    return;
  }
  claims.Written(job.output);
}

// What the run has told, FILE by FILE in their order, and the progress line
// that the converting threads move on while a long FILE is under way.
class RunRecord {
 public:
  explicit RunRecord(const PrepOptions& options)
      : progress_("zolvexprep", options.files.size(), !options.quiet && platform::ErrorStreamIsTerminal()),
        stdout_is_terminal_(platform::ConsoleIsTerminal()) {
    progress_.Show(0);
  }

  // A line of the run's own, not of one FILE.
  void Tell(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    progress_.Wipe();
    std::cerr << line << std::flush;
    progress_.Show(told_);
  }

  void Take(const PrepJob& job) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!job.err.empty() || (stdout_is_terminal_ && !job.out.empty())) progress_.Wipe();
    std::cerr << job.err << std::flush;
    std::cout << job.out << std::flush;
    ++told_;
    failed_ += job.done ? 0 : 1;
    progress_.Show(told_);
  }

  // The share of the FILE at `index`, from whichever thread converts it:
  // shown while it is the next to be told.
  void ShowShare(size_t index, double share) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (index == told_) progress_.Show(told_, share);
  }

  void Finish() {
    std::lock_guard<std::mutex> lock(mutex_);
    progress_.Wipe();
  }
  bool AllDone() const { return failed_ == 0; }

 private:
  std::mutex mutex_;
  kit::RunProgress progress_;
  const bool stdout_is_terminal_;
  size_t told_ = 0, failed_ = 0;
};

// Threads a small address-space limit has room for: each needs its stack
// and a conversion's buffers and filter, this with room to spare.
constexpr uint64_t kBytesPerThread = uint64_t(16) << 20;

struct ThreadPlan {
  unsigned wanted;  // one per FILE up to the number asked for
  unsigned threads;
  bool decode_ahead;
};

ThreadPlan PlanThreads(const PrepOptions& options) {
  const unsigned asked = options.jobs != 0 ? options.jobs : kit::PoolWorkers() + 1;
  const size_t files = std::max<size_t>(1, options.files.size());
  const std::optional<uint64_t> room = platform::FitAddressSpaceLimit();
  const uint64_t fit = room ? 1 + *room / kBytesPerThread : UINT64_MAX;
  const auto wanted = static_cast<unsigned>(std::min<uint64_t>(asked, files));
  return ThreadPlan{wanted, static_cast<unsigned>(std::min<uint64_t>(wanted, fit)),
                    asked > 1 && files < asked && 2 * files <= fit};
}

}  // namespace

std::string OutputName(const std::string& path) {
  const std::string name = platform::BaseName(path);
  const size_t dot = name.rfind('.');
  return (dot == std::string::npos || dot == 0 ? name : name.substr(0, dot)) + ".wav";
}

std::string ShownName(const std::string& file) { return file == kit::kStandardInput ? "stdin" : file; }

std::string PrepSummary(const std::string& path, const std::string& output,
                        const recording::Conversion& conversion) {
  const recording::SoundFormat& f = conversion.source;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.3f s", static_cast<double>(conversion.frames) / f.rate);
  std::string line = kit::DisplayName(ShownName(path)) + " -> " +
                     kit::DisplayName(output == kit::kStandardInput ? "stdout" : output) + ": " + f.name + ", " +
                     std::to_string(f.rate) + " Hz, " +
                     Plural(static_cast<uint64_t>(f.channels), "channel", "channels") + ", " + seconds + ", " +
                     Plural(conversion.clipped, "sample", "samples") + " clipped";
  if (conversion.not_numbers > 0)
    line += ", " + Plural(conversion.not_numbers, "sample", "samples") + " not numbers, set to 0";
  return line;
}

// FILEs side by side, each on one thread; with fewer FILEs than threads,
// each one's decoding also runs ahead on a thread of its own. Fewer threads
// than wanted, for the address-space limit or because the system gives no
// more, are told, and the run goes on with those it has.
int PrepareFiles(const PrepOptions& options) {
  const ThreadPlan plan = PlanThreads(options);
  kit::OutputClaims claims(NamedInputs(options.files));
  RunRecord record(options);
  const auto tell_fewer = [&](unsigned threads, const std::string& why) {
    record.Tell(kit::FewerThreadsLine("zolvexprep", "converting", threads, plan.wanted, why));
  };
  if (plan.threads < plan.wanted) tell_fewer(plan.threads, "the address-space limit leaves room for no more");
  const TellShare tell_share = [&record](size_t index, double share) { record.ShowShare(index, share); };
  {
    kit::OrderedPool<PrepJob> pool(kJobsPerThread * plan.threads, plan.threads - 1, kit::PoolPolicy{true, 1},
                                   [&](PrepJob& job, unsigned) { RunPrepJob(job, options, tell_share); });
    // A system short of threads for the pool has none to decode ahead either.
    const bool decode_ahead = plan.decode_ahead && pool.StartFailure().empty();
    if (!pool.StartFailure().empty())
      tell_fewer(pool.Threads(), "cannot start more: " + pool.StartFailure());
    kit::RunInOrder(
        pool, options.files.size(),
        [&](PrepJob& job, size_t n) {
          job.file = options.files[n];
          job.index = n;
          job.decode_ahead = decode_ahead;
          Claim(job, options, claims);
        },
        [&](PrepJob& job) { record.Take(job); });
  }
  record.Finish();
  return record.AllDone() ? 0 : 1;
}

}  // namespace zolvexprep
