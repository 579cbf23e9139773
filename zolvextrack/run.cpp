#include "zolvextrack/run.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "analysis/buffers.h"
#include "recording/wave_notice.h"
#include "kit/arith.h"
#include "kit/display_name.h"
#include "kit/output_claims.h"
#include "platform/file_queries.h"
#include "platform/path_text.h"
#include "platform/raw_file.h"
#include "platform/whole_file.h"
#include "zolvextrack/corpus_table.h"
#include "recording/conversion.h"
#include "zolvextrack/csv.h"
#include "zolvextrack/file_track.h"
#include "zolvextrack/plot.h"
#include "zolvextrack/summary.h"
#include "zolvextrack/summary_file.h"

namespace zolvextrack {
namespace {

struct TrackOutputs {
  std::string csv;
  std::string svg;
};

void Tell(const std::string& path, const std::string& what) {
  std::cerr << "zolvextrack: " << kit::DisplayName(path) << ": " << what << '\n';
}

bool Fail(const std::string& path, const std::string& what) {
  Tell(path, what);
  return false;
}

bool OutputIsFree(const std::string& path, const std::string& output, const kit::OutputClaims& claims) {
  if (const auto refusal = claims.Refusal(output)) return Fail(path, *refusal);
  return true;
}

bool WriteOutput(const std::string& path, const std::string& output, const std::string& content,
                 kit::OutputClaims& claims) {
  std::string reason;
  if (!platform::WriteWholeFile(output, {{content.data(), content.size()}}, reason)) {
    return Fail(path, "cannot write " + kit::DisplayName(output) + ": " + reason);
  }
  claims.Written(output);
  return true;
}

// The file itself, with a word on a header that says it is no canonical
// input; or, to convert, its canonical form made in memory.
bool OpenInput(const std::string& path, bool convert, platform::RawFile& in,
               std::optional<std::string>& notice) {
  if (!convert) {
    if (!in.OpenRead(path)) return Fail(path, "cannot open: " + in.ErrorText());
    notice = recording::WaveFormatNoticeOfFile(path);
    if (notice) Tell(path, *notice);
    return true;
  }
  recording::Conversion conversion;
  std::string reason;
  if (!recording::ConvertRecording(path, {}, conversion, reason)) return Fail(path, reason);
  if (!in.OpenInMemory(conversion.bytes.data(), conversion.bytes.size()))
    return Fail(path, "cannot hold the conversion: " + in.ErrorText());
  return true;
}

// What the run has done so far.
struct RunRecord {
  kit::OutputClaims claims;     // outputs
  std::vector<CorpusRow> rows;  // the recordings analysed and written
};

template <class A>
bool TrackFile(const std::string& path, const TrackOptions& options, analysis::AnalysisBuffers& buffers,
               RunRecord& record) {
  const std::string name = platform::BaseName(path);
  const TrackOutputs out{platform::InDirectory(options.output_dir, name + ".track.csv"),
                         platform::InDirectory(options.output_dir, name + ".track.svg")};
  if (!OutputIsFree(path, out.csv, record.claims) ||
      !OutputIsFree(path, out.svg, record.claims)) {
    return false;
  }
  platform::RawFile in;
  std::optional<std::string> notice;
  if (!OpenInput(path, options.convert, in, notice)) return false;
  uint64_t bytes = 0;
  if (!in.Size(bytes)) return Fail(path, "cannot read: " + in.ErrorText());
  const FileTrack track = AnalyseTrack<A>(in, buffers, options.threshold);
  if (in.Failed()) return Fail(path, "cannot read: " + in.ErrorText());
  in.Close();

  if (!WriteOutput(path, out.csv, TrackCsv(track), record.claims) ||
      !WriteOutput(path, out.svg, TrackPlotSvg(name, track), record.claims)) {
    return false;
  }
  std::cout << TrackSummary(kit::DisplayName(path), track) << std::endl;
  record.rows.push_back({path, options.arithmetic, CountFrames(track), track.stats,
                         bytes / analysis::kBytesPerSample, notice.value_or("")});
  return true;
}

bool SummaryWritten(const TrackOptions& options, const RunRecord& record) {
  if (options.summary_path.empty()) return true;
  std::string problem;
  return WriteSummaryFile(options.summary_path, record.rows, record.claims.written(), problem) ||
         Fail(options.summary_path, problem);
}

template <class A>
int TrackFilesWith(const TrackOptions& options) {
  analysis::AnalysisBuffers buffers;
  analysis::AllocateBuffers(buffers);
  RunRecord record{kit::OutputClaims(options.files), {}};
  bool all_done = true;
  for (const std::string& path : options.files) {
    all_done = TrackFile<A>(path, options, buffers, record) && all_done;
  }
  analysis::ReleaseBuffers(buffers);
  all_done = SummaryWritten(options, record) && all_done;
  return all_done ? 0 : 1;
}

}  // namespace

int TrackFiles(const TrackOptions& options) {
  return options.arithmetic == TrackArithmetic::kSoftware ? TrackFilesWith<kit::SoftArith>(options)
                                                          : TrackFilesWith<kit::HardArith>(options);
}

}  // namespace zolvextrack
