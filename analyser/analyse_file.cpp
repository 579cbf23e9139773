/*
 * Takes one input file through both passes. Pass 1 fills the tremor and level tracks in the shared
 * run buffers, the statistics turn them into a threshold index, and pass 2 reads the input a
 * second time to write the copy. Pass 2 depends on the tracks and frame count left by the earlier
 * steps, so their order is fixed.
 */
#include "analyser/analyse_file.h"

#include "analyser/file_problem.h"
#include "analyser/passes.h"
#include "kit/arith.h"
#include "kit/console_kit.h"
#include "platform/raw_file.h"

namespace analyser {

namespace {

// Gives false every time, so a failing step can tell its problem and leave in one return. The
// reason is taken from the RawFile handed in, which must be the one that failed.
bool Fail(const RunState& state, const char* what_failed, const std::string& path,
          const platform::RawFile& file) {
  BackOverProgress(state.progress);
  TellFileProblem(what_failed, path, file.ErrorText());
  return false;
}

}  // namespace

template <class A>
bool AnalyseFile(RunState& state, const platform::FoundFile& match, const std::string& out_name,
                 FileStats& stats) {
  kit::PollEscape();
  const std::string in_path = state.input_dir + match.name;
  const std::string out_path = state.output_dir + out_name;

  ClearProgress(state.progress);
  platform::RawFile in;
  if (!in.OpenRead(in_path)) return Fail(state, "Can't open", in_path, in);
  PassHooks hooks;
  hooks.before_frame = [&](uint16_t frame_count) {
    ShowProgress(state.progress, frame_count, match.size);
  };
  hooks.after_step = [] { kit::PollEscape(); };
  const uint16_t frame_count = RunPass1<A>(in, state.buffers, hooks);
  // Asked before the statistics, so the tracks of a partly read input never become a result.
  if (in.Failed()) return Fail(state, "Can't read", in_path, in);
  in.Close();

  // A failure in pass 1 leaves the caller's stats unchanged; one in pass 2 returns false with them
  // already filled in.
  stats = FileStatistics<A>(frame_count, state.buffers.tremor_track, state.buffers.level_track,
                            state.threshold);
  kit::PollEscape();

  if (!in.OpenRead(in_path)) return Fail(state, "Can't open", in_path, in);
  platform::RawFile out;
  if (!out.Create(out_path)) return Fail(state, "Can't create", out_path, out);
  // Pass 2 runs without the progress hook, while after_step stays set.
  hooks.before_frame = nullptr;
  const bool copied = RunPass2<A>(in, out, state.buffers, frame_count, stats.threshold_index, hooks);
  in.Close();
  // The copy counts as made only when closing succeeds too.
  if (copied && out.Close()) return true;
  platform::RemoveFile(out_path);
  if (in.Failed()) return Fail(state, "Can't read", in_path, in);
  return Fail(state, "Can't write", out_path, out);
}

template bool AnalyseFile<kit::HardArith>(RunState&, const platform::FoundFile&,
                                          const std::string&, FileStats&);
template bool AnalyseFile<kit::SoftArith>(RunState&, const platform::FoundFile&,
                                          const std::string&, FileStats&);

}  // namespace analyser
