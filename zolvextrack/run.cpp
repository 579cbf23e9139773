#include "zolvextrack/run.h"

#include <iostream>
#include <string>

#include "analysis/buffers.h"
#include "analysis/frame_reader.h"
#include "analysis/wave_notice.h"
#include "kit/arith.h"
#include "kit/display_name.h"
#include "kit/output_claims.h"
#include "platform/paths.h"
#include "platform/raw_file.h"
#include "platform/whole_file.h"
#include "zolvexprep/conversion.h"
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
bool OpenInput(const std::string& path, bool convert, platform::RawFile& in) {
  if (!convert) {
    if (!in.OpenRead(path)) return Fail(path, "cannot open: " + in.ErrorText());
    if (const auto notice = analysis::WaveFormatNoticeOfFile(path)) Tell(path, *notice);
    return true;
  }
  zolvexprep::Conversion conversion;
  std::string reason;
  if (!zolvexprep::ConvertRecording(path, {}, conversion, reason)) return Fail(path, reason);
  if (!in.OpenInMemory(conversion.bytes.data(), conversion.bytes.size()))
    return Fail(path, "cannot hold the conversion: " + in.ErrorText());
  return true;
}

template <class A>
bool TrackFile(const std::string& path, const TrackOptions& options, analysis::AnalysisBuffers& buffers,
               kit::OutputClaims& claims) {
  const std::string name = platform::BaseName(path);
  const TrackOutputs out{platform::InDirectory(options.output_dir, name + ".track.csv"),
                         platform::InDirectory(options.output_dir, name + ".track.svg")};
  if (!OutputIsFree(path, out.csv, claims) ||
      !OutputIsFree(path, out.svg, claims)) {
    return false;
  }
  platform::RawFile in;
  if (!OpenInput(path, options.convert, in)) return false;
  const FileTrack track = AnalyseTrack<A>(in, buffers, options.threshold);
  if (in.Failed()) return Fail(path, "cannot read: " + in.ErrorText());
  in.Close();

  if (!WriteOutput(path, out.csv, TrackCsv(track), claims) ||
      !WriteOutput(path, out.svg, TrackPlotSvg(name, track), claims)) {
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
  kit::OutputClaims claims(options.files);
  bool all_done = true;
  for (const std::string& path : options.files) {
    all_done = TrackFile<A>(path, options, buffers, claims) && all_done;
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
