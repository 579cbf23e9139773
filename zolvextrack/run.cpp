#include "zolvextrack/run.h"

#include <iostream>
#include <set>
#include <string>

#include "analysis/buffers.h"
#include "analysis/frame_reader.h"
#include "analysis/wave_notice.h"
#include "kit/arith.h"
#include "kit/display_name.h"
#include "platform/file_queries.h"
#include "platform/path_text.h"
#include "platform/raw_file.h"
#include "platform/whole_file.h"
#include "zolvextrack/csv.h"
#include "zolvextrack/file_track.h"
#include "zolvextrack/plot.h"
#include "zolvextrack/summary.h"

namespace zolvextrack {
namespace {

struct TrackOutputs {
  std::string csv;
  std::string svg;
};

// The last component of a path, trailing separators ignored.
std::string BaseName(std::string path) {
  platform::RemoveTrailingSeparators(path);
  return platform::SplitPath(path).name;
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

template <class A>
bool TrackFile(const std::string& path, const TrackOptions& options, analysis::AnalysisBuffers& buffers,
               std::set<std::string>& written) {
  const std::string name = BaseName(path);
  const TrackOutputs out{platform::InDirectory(options.output_dir, name + ".track.csv"),
                         platform::InDirectory(options.output_dir, name + ".track.svg")};
  if (!OutputIsFree(path, out.csv, options, written) ||
      !OutputIsFree(path, out.svg, options, written)) {
    return false;
  }
  platform::RawFile in;
  if (!in.OpenRead(path)) return Fail(path, "cannot open: " + in.ErrorText());
  if (const auto notice = analysis::WaveFormatNoticeOfFile(path)) Tell(path, *notice);
  const FileTrack track = AnalyseTrack<A>(in, buffers, options.threshold);
  if (in.Failed()) return Fail(path, "cannot read: " + in.ErrorText());
  in.Close();

  if (!WriteOutput(path, out.csv, TrackCsv(track), written) ||
      !WriteOutput(path, out.svg, TrackPlotSvg(name, track), written)) {
    return false;
  }
  std::cout << TrackSummary(kit::DisplayName(path), track) << std::endl;
  return true;
}

template <class A>
int TrackFilesWith(const TrackOptions& options) {
  analysis::AnalysisBuffers buffers;
  analysis::AllocateBuffers(buffers);
  analysis::FillWindow<A>(buffers);
  std::set<std::string> written;
  bool all_done = true;
  for (const std::string& path : options.files) {
    all_done = TrackFile<A>(path, options, buffers, written) && all_done;
  }
  analysis::ReleaseBuffers(buffers);
  return all_done ? 0 : 1;
}

}  // namespace

int TrackFiles(const TrackOptions& options) {
  return options.arithmetic == TrackArithmetic::kSoftware ? TrackFilesWith<kit::SoftArith>(options)
                                                          : TrackFilesWith<kit::HardArith>(options);
}

}  // namespace zolvextrack
