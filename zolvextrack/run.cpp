#include "zolvextrack/run.h"

#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "analysis/buffers.h"
#include "analysis/wave_notice.h"
#include "kit/arith.h"
#include "kit/display_name.h"
#include "platform/file_queries.h"
#include "platform/paths.h"
#include "platform/raw_file.h"
#include "platform/whole_file.h"
#include "zolvextrack/corpus_table.h"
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

// The last component of a path, trailing separators ignored.
std::string BaseName(std::string path) {
  while (path.size() > 1 && path.back() == platform::kPathSeparator) path.pop_back();
  const size_t slash = path.rfind(platform::kPathSeparator);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string InDirectory(const std::string& dir, const std::string& name) {
  const bool ends_in_separator = !dir.empty() && dir.back() == platform::kPathSeparator;
  return ends_in_separator ? dir + name : dir + platform::kPathSeparator + name;
}

void Tell(const std::string& path, const std::string& what) {
  std::cerr << "zolvextrack: " << kit::DisplayName(path) << ": " << what << '\n';
}

bool Fail(const std::string& path, const std::string& what) {
  Tell(path, what);
  return false;
}

// No output may replace an input of this run, nor an output of an earlier file.
bool OutputIsFree(const std::string& path, const std::string& output, const TrackOptions& options,
                  const std::set<std::string>& written) {
  if (written.count(output) != 0) {
    return Fail(path, kit::DisplayName(output) + " was already written for another FILE; skipped");
  }
  for (const std::string& input : options.files) {
    if (platform::SameFile(input, output)) {
      return Fail(path, kit::DisplayName(output) + " would replace the input " + kit::DisplayName(input) +
                            "; skipped");
    }
  }
  return true;
}

bool WriteOutput(const std::string& path, const std::string& output, const std::string& content,
                 std::set<std::string>& written) {
  std::string reason;
  if (!platform::WriteWholeFile(output, {{content.data(), content.size()}}, reason)) {
    return Fail(path, "cannot write " + kit::DisplayName(output) + ": " + reason);
  }
  written.insert(output);
  return true;
}

// What the run has done so far.
struct RunRecord {
  std::set<std::string> written;  // outputs
  std::vector<CorpusRow> rows;    // the recordings analysed and written
};

template <class A>
bool TrackFile(const std::string& path, const TrackOptions& options, analysis::AnalysisBuffers& buffers,
               RunRecord& record) {
  const std::string name = BaseName(path);
  const TrackOutputs out{InDirectory(options.output_dir, name + ".track.csv"),
                         InDirectory(options.output_dir, name + ".track.svg")};
  if (!OutputIsFree(path, out.csv, options, record.written) ||
      !OutputIsFree(path, out.svg, options, record.written)) {
    return false;
  }
  platform::RawFile in;
  if (!in.OpenRead(path)) return Fail(path, "cannot open: " + in.ErrorText());
  uint64_t bytes = 0;
  if (!in.Size(bytes)) return Fail(path, "cannot read: " + in.ErrorText());
  const auto notice = analysis::WaveFormatNoticeOfFile(path);
  if (notice) Tell(path, *notice);
  const FileTrack track = AnalyseTrack<A>(in, buffers, options.threshold);
  if (in.Failed()) return Fail(path, "cannot read: " + in.ErrorText());
  in.Close();

  if (!WriteOutput(path, out.csv, TrackCsv(track), record.written) ||
      !WriteOutput(path, out.svg, TrackPlotSvg(name, track), record.written)) {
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
  return WriteSummaryFile(options.summary_path, record.rows, record.written, problem) ||
         Fail(options.summary_path, problem);
}

template <class A>
int TrackFilesWith(const TrackOptions& options) {
  analysis::AnalysisBuffers buffers;
  analysis::AllocateBuffers(buffers);
  RunRecord record;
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
