#pragma once
// One FILE's conversion as a job of the run's pool: its output named and
// claimed on the caller's thread in command-line order, converted on any
// thread, and what it tells gathered for the caller to write in order.

#include <cstddef>
#include <functional>
#include <string>

#include "zolvexprep/prep_options.h"

namespace zolvexprep {

struct PrepJob {
  std::string file;
  std::string output;   // "-": standard output
  std::string folder;   // to be made first, with --keep-folders
  std::string refusal;  // set when claimed: the job is told, not done
  bool decode_ahead = false;
  // Results.
  std::string out, err;  // lines for standard output and standard error
  bool done = false;
  size_t index = 0;  // its place on the command line
};

// Told a job's place and the share of its FILE converted so far, from the
// converting thread: for the progress line.
using TellShare = std::function<void(size_t index, double share)>;

// Converts job.file as job.output says; never throws: a conversion that
// runs out of memory is told like any other failure.
void RunPrepJob(PrepJob& job, const PrepOptions& options, const TellShare& tell_share);

}  // namespace zolvexprep
