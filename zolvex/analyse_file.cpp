/*
 * Takes one input through both passes and reports whether its marked copy was completed. Pass 1
 * fills the tracks in the run's buffers and yields a frame count, the statistics over those tracks
 * give the threshold index, and pass 2 writes the copy from the same buffers, count and index. The
 * order is therefore fixed, and the buffers must stay untouched between the passes. Failures go
 * through one helper that tells the console and returns false, which ends the work on this file
 * but not the run.
 */
#include "zolvex/analyse_file.h"

#include <memory>
#include <utility>

#include "analysis/copy_behind.h"
#include "analysis/marked_copy_file.h"
#include "analysis/passes.h"
#include "kit/arith.h"
#include "kit/console_kit.h"
#include "kit/file_problem.h"
#include "platform/raw_file.h"

namespace zolvex {

namespace {

// Always returns false, so a caller can tell the failure and leave in one statement.
bool Fail(const RunState& state, const char* what_failed, const std::string& path,
          const std::string& reason) {
  BackOverProgress(state.progress);
  kit::TellFileProblem(what_failed, path, reason);
  return false;
}

// Between two steps the idle processors are also given frames ahead.
template <class A>
analysis::PassHooks PollingHooks() {
  analysis::PassHooks hooks;
  // Captures nothing, so the hooks can outlive this call.
  hooks.after_step = [] {
    kit::PollEscape();
    analysis::WorkAhead<A>();
  };
  return hooks;
}

// Pass 1 over the input into the tracks; false when it could not be read.
template <class A>
bool AnalyseFrames(RunState& state, const platform::FoundFile& match, platform::RawFile& in,
                   const analysis::WholeRead* whole, const std::string& in_path, uint16_t& frame_count) {
  // The text of the file before is still held here. Without this, a failed open or the first
  // progress text would back over characters that are no longer on the current line.
  ClearProgress(state.progress);
  if (!in.IsOpen()) return Fail(state, "Can't open", in_path, in.ErrorText());
  analysis::PassHooks hooks = PollingHooks<A>();
  hooks.before_frame = [&](uint16_t frames_done) {
    ShowProgress(state.progress, frames_done, match.size);
  };
  frame_count = state.look_ahead ? analysis::RunPass1AtTurn<A>(in, in_path, state.buffers, hooks, whole)
                                 : analysis::RunPass1<A>(in, state.buffers, hooks);
  // A read failure shows only after the pass has returned; the frame count is then left unused.
  if (in.Failed()) return Fail(state, "Can't read", in_path, in.ErrorText());
  in.Close();
  return true;
}

// Pass 2 into a whole file, the console told of a failure in the analyser's words.
template <class A>
bool WriteMarkedCopy(RunState& state, const std::string& in_path, const std::string& out_path,
                     uint16_t frame_count, uint16_t threshold_index,
                     std::unique_ptr<analysis::CopyMadeAhead> ahead) {
  platform::RawFile in;
  // Pass 1 closed its handle, so the input is opened again by its path.
  if (!in.OpenRead(in_path)) return Fail(state, "Can't open", in_path, in.ErrorText());
  const analysis::CopyOutcome outcome = analysis::WriteMarkedCopyFile<A>(
      in, out_path, state.buffers, frame_count, threshold_index, PollingHooks<A>(), std::move(ahead));
  switch (outcome.failed) {
    case analysis::CopyStep::kDone: return true;
    case analysis::CopyStep::kCreate: return Fail(state, "Can't create", out_path, outcome.reason);
    case analysis::CopyStep::kRead: return Fail(state, "Can't read", in_path, outcome.reason);
    case analysis::CopyStep::kWrite: return Fail(state, "Can't write", out_path, outcome.reason);
  }
  // Reached only by a value outside the four steps above, which counts as a failure without a
  // message.
  return false;
}

}  // namespace

template <class A>
bool AnalyseFile(RunState& state, const platform::FoundFile& match, platform::RawFile& in,
                 const analysis::WholeRead* whole, const std::string& in_path, const std::string& out_path,
                 analysis::FileStats& stats) {
  kit::PollEscape();
  // The batch that works ahead copies a long input while pass 1 analyses it.
  std::unique_ptr<analysis::CopyMadeAhead> ahead;
  if (state.look_ahead && match.size >= analysis::kCopyBehindBytes)
    ahead = std::make_unique<analysis::CopyBehind<A>>(in_path, out_path);
  uint16_t frame_count = 0;
  // Returning here also destroys a copy begun above, through its unique_ptr.
  if (!AnalyseFrames<A>(state, match, in, whole, in_path, frame_count)) return false;
  stats = analysis::FileStatistics<A>(frame_count, state.buffers.tremor_track, state.buffers.level_track,
                            state.threshold);
  kit::PollEscape();
  // A copy made ahead is asked for only when this call did not start its own.
  if (!ahead && state.look_ahead) ahead = analysis::TakeReadyCopy<A>();
  return WriteMarkedCopy<A>(state, in_path, out_path, frame_count, stats.threshold_index, std::move(ahead));
}

// The template's body is in this file, so both arithmetics are instantiated here for callers that
// see only the declaration.
template bool AnalyseFile<kit::HardArith>(RunState&, const platform::FoundFile&, platform::RawFile&,
                                          const analysis::WholeRead*, const std::string&, const std::string&,
                                          analysis::FileStats&);
template bool AnalyseFile<kit::SoftArith>(RunState&, const platform::FoundFile&, platform::RawFile&,
                                          const analysis::WholeRead*, const std::string&, const std::string&,
                                          analysis::FileStats&);

}  // namespace zolvex
