#include "zolvex/batch.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "analysis/frame_cap_notice.h"
#include "analysis/passes.h"
#include "kit/arith.h"
#include "kit/console_kit.h"
#include "kit/display_name.h"
#include "kit/runtime_error.h"
#include "platform/console.h"
#include "platform/file_queries.h"
#include "platform/process.h"
#include "recording/file_head.h"
#include "recording/format_recognition.h"
#include "zolvex/analyse_file.h"
#include "zolvex/file_report.h"
#include "zolvex/out_name.h"

namespace zolvex {

namespace {

// With InputDir as OutputDir a match can be its own marked copy (an X.vsa of
// an earlier run, or a link to the input): creating the copy would destroy it.
bool CopyWouldReplaceInput(const std::string& in_path, const platform::FileIdentity& out) {
  if (platform::IdentityOf(in_path) != out) return false;
  platform::ConsoleWriteLine("");
  platform::ConsoleWriteLine("Skipped " + kit::DisplayName(in_path) +
                             ": its marked copy would replace the file itself.");
  return true;
}

// A copy written earlier in this run holds another input's analysis (two
// inputs whose names agree up to their first full stop): replacing it would
// lose that analysis within the run that made it.
bool CopyWrittenEarlier(const RunState& state, const std::string& in_path, const std::string& out_path,
                        const platform::FileIdentity& out) {
  const std::string* earlier = state.copies_written.Find(out);
  if (earlier == nullptr) return false;
  platform::ConsoleWriteLine("");
  platform::ConsoleWriteLine("Skipped " + kit::DisplayName(in_path) + ": its marked copy " +
                             kit::DisplayName(out_path) + " was already written for " +
                             kit::DisplayName(*earlier) + ".");
  return true;
}

// What the analysis cannot mean for this file: another format, then the cap.
// The head is that of the input read whole, or read from `in` by position;
// pass 1 then reads it from its first byte.
void ShowNotices(platform::RawFile& in, const analysis::WholeRead* whole, uint64_t size) {
  std::optional<std::string> notice;
  if (whole) {
    notice = recording::RecordingNotice(whole->Bytes(), std::min(whole->Delivered(), recording::kFileHeadBytes));
  } else if (in.IsOpen()) {
    notice = recording::RecordingNoticeOfFile(in);
    in.Rewind();
  }
  if (notice) platform::ConsoleWriteLine(*notice);
  if (const auto cap = analysis::FrameCapNotice(size)) platform::ConsoleWriteLine(*cap);
}

// A short input the batch works ahead of is read once, whole, for its
// notices and its pass 1 alike; the size found only spares longer ones the try.
const analysis::WholeRead* ReadWhole(RunState& state, const platform::FoundFile& match, platform::RawFile& in) {
  if (!state.look_ahead || !in.IsOpen() || match.size > analysis::kWholeReadBytes) return nullptr;
  return state.whole_read.Read(in) ? &state.whole_read : nullptr;
}

void CountFileDone(RunState& state) {
  if (state.files_done == UINT16_MAX) VSA_RUNTIME_ERROR(kit::RuntimeCode::kIntegerOverflow);
  ++state.files_done;
}

template <class A>
void AnalyseMatch(RunState& state, const platform::FoundFile& match) {
  FileFacts facts;
  facts.in_path = state.input_dir + match.name;
  facts.out_path = state.output_dir + OutName(match.name);
  // Both checks are of a file that stands under the copy's name: one look
  // tells whether one does, and which.
  const std::optional<platform::FileIdentity> out = platform::IdentityOf(facts.out_path);
  if (out && (CopyWouldReplaceInput(facts.in_path, *out) ||
              CopyWrittenEarlier(state, facts.in_path, facts.out_path, *out))) {
    return;
  }

  platform::ConsoleWriteLine("");
  platform::ConsoleWriteLine("Analysing: " + kit::DisplayName(match.name));
  // Opened once for the notices and pass 1; a failure to open is told at pass 1.
  platform::RawFile in;
  in.OpenRead(facts.in_path);
  const analysis::WholeRead* whole = ReadWhole(state, match, in);
  ShowNotices(in, whole, match.size);
  platform::ConsoleWriteLine("");
  if (!AnalyseFile<A>(state, match, in, whole, facts.in_path, facts.out_path, facts.stats)) return;
  state.copies_written.Add(facts.out_path, facts.in_path);
  facts.threshold_typed = state.threshold_typed;
  facts.percent_mode = state.threshold.percent_mode;
  FileReport(facts, state.progress, state.log);
  CountFileDone(state);
}

// The search's matches, from its start, as the paths their turns will open
// with the sizes found, and the copies to make ahead. Copies made ahead
// under one name do not clash (each is written apart until its turn), and
// one whose turn is skipped is dropped.
template <class A>
void LookAheadAt(const RunState& state, platform::DirectorySearch search) {
  std::vector<std::string> paths, copies_to;
  std::vector<uint64_t> sizes;
  platform::FoundFile match;
  while (search.Next(match)) {
    paths.push_back(state.input_dir + match.name);
    sizes.push_back(match.size);
    copies_to.push_back(state.output_dir + OutName(match.name));
  }
  analysis::LookAhead<A>(std::move(paths), std::move(sizes), std::move(copies_to), state.threshold);
}

}  // namespace

template <class A>
void RunAnalyser(int argc, char** argv, const BuildWarning& warning, BatchMode mode) {
  platform::StartProcess(argc, argv);
  static RunState state;
  StartUp(state, warning);

  platform::DirectorySearch search(state.input_files);
  state.look_ahead = mode == BatchMode::kLookAhead;
  if (state.look_ahead) LookAheadAt<A>(state, search);
  platform::FoundFile match;
  while (search.Next(match)) AnalyseMatch<A>(state, match);

  ReleaseRunBuffers(state);
  platform::ConsoleWriteLine("");
  platform::ConsoleWriteLine(std::to_string(state.files_done) + " files analysed.");
  kit::Alarm();
  platform::EndProcess(0);
}

template void RunAnalyser<kit::HardArith>(int, char**, const BuildWarning&, BatchMode);
template void RunAnalyser<kit::SoftArith>(int, char**, const BuildWarning&, BatchMode);

}  // namespace zolvex
