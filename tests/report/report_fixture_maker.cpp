// Until the tool itself takes --report: analyses the FILEs as zolvextrack does
// with the same options and writes their tables, plots, summary and report.
//   report_fixture_maker REPORT_DIR [zolvextrack options] FILE...

#include <iostream>

#include "analysis/buffers.h"
#include "kit/arith.h"
#include "platform/path_text.h"
#include "platform/whole_file.h"
#include "recording/wave_notice.h"
#include "zolvextrack/csv.h"
#include "zolvextrack/file_track.h"
#include "zolvextrack/options.h"
#include "zolvextrack/plot.h"
#include "zolvextrack/report.h"
#include "zolvextrack/summary.h"
#include "zolvextrack/summary_file.h"

namespace {

// Hands the content over as a single piece. The reason is there because WriteWholeFile asks for
// one; callers see success or failure.
bool Write(const std::string& path, const std::string& content) {
  std::string reason;
  return platform::WriteWholeFile(path, {{content.data(), content.size()}}, reason);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zolvextrack;
  // The report directory and at least one more argument are required. Exit status 2 stands for a
  // bad command line, 1 for a failure in the work itself.
  if (argc < 3) return 2;
  // Parsing starts at argv[2], so the option parser sees neither the program name nor the report
  // directory.
  const ParsedTrackCommandLine parsed = ParseTrackCommandLine(std::vector<std::string>(argv + 2, argv + argc));
  if (!parsed.error.empty()) {
    std::cerr << parsed.error << '\n';
    return 2;
  }
  const TrackOptions& options = parsed.options;
  // One set of buffers is allocated before the loop and used for each file in turn.
  analysis::AnalysisBuffers buffers;
  analysis::AllocateBuffers(buffers);
  std::vector<ReportRecording> recordings;
  std::vector<CorpusRow> rows;
  for (const std::string& path : options.files) {
    const std::string name = platform::BaseName(path);
    // The input's extension is kept: a base name of a.wav gives a.wav.track.csv and
    // a.wav.track.svg in the output directory.
    const std::string csv = platform::InDirectory(options.output_dir, name + ".track.csv");
    const std::string svg = platform::InDirectory(options.output_dir, name + ".track.svg");
    platform::RawFile in;
    uint64_t bytes = 0;
    if (!in.OpenRead(path) || !in.Size(bytes)) return 1;
    const FileTrack track = AnalyseTrack<kit::HardArith>(in, buffers, options.threshold);
    if (!Write(csv, TrackCsv(track)) || !Write(svg, TrackPlotSvg(name, track))) return 1;
    // The whole-number division turns the file's size into a count of samples and drops an
    // incomplete last one. A file without a notice gets an empty text.
    rows.push_back({path, options.arithmetic, CountFrames(track), track.stats, bytes / analysis::kBytesPerSample,
                    recording::WaveFormatNoticeOfFile(path).value_or("")});
    // The row has to be in rows already, as the report takes the same figures from rows.back()
    // that the summary file gets.
    recordings.push_back({rows.back(), svg, csv, "", ""});
  }
  analysis::ReleaseBuffers(buffers);
  std::string problem;
  kit::OutputClaims claims(options.files);
  // The summary goes first, and if it fails the report is not attempted; either one leaves its
  // message in problem.
  if (!WriteSummaryFile(options.summary_path, rows, {}, problem) ||
      !WriteReport(argv[1], {"zolvextrack " VSA_VERSION, "hw", options.threshold_text, ReportTimeNow()}, recordings,
                   claims, problem)) {
    std::cerr << problem << '\n';
    return 1;
  }
  return 0;
}
