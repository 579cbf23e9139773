/*
 * Carries one job from its input to its finished outputs. Track runs the steps in a fixed order:
 * refusal, input, pass 1, folders, table, plot, marked copy, then the summary line and row. Steps
 * report trouble through Fail, which adds a line to job.err, and the first false ends the job. The
 * caller's buffers link the two passes: pass 1 fills them and the marked copy reads them, so
 * nothing else may use them in between.
 */
#include "zolvextrack/track_job.h"

#include "analysis/file_track.h"
#include "analysis/marked_copy_file.h"
#include "kit/arith.h"
#include "kit/display_name.h"
#include "platform/folders.h"
#include "platform/standard_streams.h"
#include "platform/whole_file.h"
#include "recording/recording_input.h"
#include "tables/csv.h"
#include "tables/summary.h"
#include "tables/track_notices.h"
#include "zolvextrack/json.h"
#include "zolvextrack/plot.h"

namespace zolvextrack {

std::string ToolLine(const std::string& file, const std::string& what) {
  return "zolvextrack: " + kit::DisplayName(file) + ": " + what + '\n';
}

namespace {

bool Fail(TrackJob& job, const std::string& what) {
  job.err += ToolLine(job.file, what);
  return false;
}

bool FoldersMade(TrackJob& job, const TrackOptions& options) {
  if (!options.keep_folders) return true;
  for (const std::string& folder : {job.names.table_folder, job.names.marked_folder}) {
    std::string reason;
    if (!folder.empty() && !platform::MakeFolders(folder, reason))
      return Fail(job, "cannot make the folder " + kit::DisplayName(folder) + ": " + reason);
  }
  return true;
}

std::string TableText(const analysis::FileTrack& track, TableFormat format) {
  return format == TableFormat::kJson ? TrackJson(track) : tables::TrackCsv(track);
}

bool Written(TrackJob& job, const std::string& output, const std::string& content) {
  std::string reason;
  // Fail runs only when the write returned false, and its own false then becomes the result.
  return platform::WriteWholeFile(output, {{content.data(), content.size()}}, reason) ||
         Fail(job, "cannot write " + kit::DisplayName(output) + ": " + reason);
}

// Pass 2 from the input's first byte, over the tracks pass 1 and the file
// statistics left in `buffers`.
template <class A>
bool MarkedCopyWritten(TrackJob& job, const recording::RecordingInput& input, analysis::AnalysisBuffers& buffers,
                       const analysis::FileTrack& track) {
  // No name means no copy is wanted, which counts as success so that the job can still be done.
  if (job.names.marked.empty()) return true;
  platform::RawFile in;
  if (!input.Open(in)) return Fail(job, "cannot open: " + in.ErrorText());
  const auto frame_count = static_cast<uint16_t>(track.frames.size());
  const analysis::CopyOutcome outcome = analysis::WriteMarkedCopyFile<A>(
      in, job.names.marked, buffers, frame_count, track.stats.threshold_index, analysis::PassHooks{});
  const std::string copy = kit::DisplayName(job.names.marked);
  switch (outcome.failed) {
    case analysis::CopyStep::kDone: return true;
    case analysis::CopyStep::kCreate: return Fail(job, "cannot create " + copy + ": " + outcome.reason);
    case analysis::CopyStep::kRead: return Fail(job, "cannot read: " + outcome.reason);
    case analysis::CopyStep::kWrite: return Fail(job, "cannot write " + copy + ": " + outcome.reason);
  }
  return false;
}

// The FILE as the options say to read it; "-" is standard input.
bool TakeInput(const std::string& file, const TrackOptions& options, recording::RecordingInput& input,
               std::string& problem) {
  const recording::InputReading reading{options.convert, options.raw};
  if (file != kStandardInput) return input.TakeFile(file, reading, problem);
  std::string bytes, reason;
  if (!platform::ReadStandardInput(bytes, reason)) {
    problem = "cannot read standard input: " + reason;
    return false;
  }
  return input.TakeBytes(std::move(bytes), reading, problem);
}

// The input taken and pass 1 over it into `track`; `bytes`: what was analysed.
template <class A>
bool Analysed(TrackJob& job, const TrackOptions& options, const recording::RecordingInput& input,
              analysis::AnalysisBuffers& buffers, analysis::Pass1Threads threads, analysis::FileTrack& track,
              uint64_t& bytes) {
  platform::RawFile in;
  if (!input.Open(in)) return Fail(job, "cannot open: " + in.ErrorText());
  if (input.TellsNotices()) {
    // Told before the analysis, so these lines stand in job.err ahead of the reason for any later
    // failure.
    for (const std::string& notice : input.notices()) job.err += ToolLine(job.file, notice);
  }
  // The size of what the handle reads: after a conversion that is the converted bytes, not the
  // file on disk.
  if (!in.Size(bytes)) return Fail(job, "cannot read: " + in.ErrorText());
  track = analysis::AnalyseTrack<A>(in, buffers, options.threshold, threads);
  // AnalyseTrack returns a track and no error, so a failed read shows only on the handle; without
  // this check such a track would go on to the outputs.
  if (in.Failed()) return Fail(job, "cannot read: " + in.ErrorText());
  in.Close();
  return true;
}

template <class A>
bool Track(TrackJob& job, const TrackOptions& options, analysis::AnalysisBuffers& buffers,
           analysis::Pass1Threads threads) {
  if (!job.refusal.empty()) return Fail(job, job.refusal);
  recording::RecordingInput input;
  std::string problem;
  if (!TakeInput(job.file, options, input, problem)) return Fail(job, problem);
  analysis::FileTrack track;
  uint64_t bytes = 0;
  const std::string name = RecordingName(job.file);
  // The chain stops at the first failure. Folders come after the analysis, so an unreadable input
  // creates none, and before the files are written. Outputs already written are not removed when a
  // later one fails.
  if (!Analysed<A>(job, options, input, buffers, threads, track, bytes) || !FoldersMade(job, options) ||
      !Written(job, job.names.table, TableText(track, options.format)) ||
      !Written(job, job.names.plot, TrackPlotSvg(name, track)) ||
      !MarkedCopyWritten<A>(job, input, buffers, track)) {
    return false;
  }
  const std::string shown = job.file == kStandardInput ? name : job.file;
  const std::string notices = tables::JoinedNotices(tables::TrackNotices(input.notices(), track, bytes));
  job.out += tables::TrackSummary(kit::DisplayName(shown), track) + (notices.empty() ? "" : "; " + notices) + '\n';
  // Set only on success, so a reader must check job.done first. The integer division counts whole
  // samples and drops a trailing part of one.
  job.row = {shown, options.arithmetic, tables::CountFrames(track), track.stats,
             bytes / analysis::kBytesPerSample, notices};
  return true;
}

}  // namespace

template <class A>
void RunTrackJob(TrackJob& job, const TrackOptions& options, analysis::AnalysisBuffers& buffers,
                 analysis::Pass1Threads threads) {
  // Cleared because the steps append to both texts; a job run again would otherwise repeat its
  // earlier lines.
  job.out.clear();
  job.err.clear();
  job.done = Track<A>(job, options, buffers, threads);
}

// The template's body is visible only in this .cpp, so callers link against these two
// instantiations; another arithmetic type needs its own.
template void RunTrackJob<kit::HardArith>(TrackJob&, const TrackOptions&, analysis::AnalysisBuffers&,
                                          analysis::Pass1Threads);
template void RunTrackJob<kit::SoftArith>(TrackJob&, const TrackOptions&, analysis::AnalysisBuffers&,
                                          analysis::Pass1Threads);

}  // namespace zolvextrack
