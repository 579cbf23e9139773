// The track tool against the analyser: its table holds what pass 1 and the
// file statistics compute, and its figures and marks are those a real run
// of zolvex or zolvexsw reports and writes; its plot shows its table.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "analysis/frequency_text.h"
#include "analysis/threshold_text.h"
#include "tests/analysis/test_signal.h"
#include "tests/platform/temp_directory.h"
#include "tests/zolvex/analyser_run.h"
#include "tests/zolvex/recordings.h"
#include "tests/zolvextrack/plot_agreement.h"
#include "tests/zolvextrack/track_csv_rows.h"
#include "tests/zolvextrack/track_process.h"
#include "tests/zolvextrack/track_reference.h"
#include "zolvex/out_name.h"

namespace track_test {
namespace {

using analysis::FrequencyText;
using analyser_e2e::FramesBytes;

// The threshold stays as text because it is passed to the command line, parsed for the reference
// and repeated in the expected summary.
struct Recording {
  std::string name;
  std::string bytes;
  std::string threshold;
};

std::vector<Recording> Recordings() {
  // FramesBytes counts bytes and Mix takes samples of two bytes each, hence the halving.
  const auto samples =
      analysis::Mix(FramesBytes(6) / 2, {{10.0, 6000}, {9.4, 3000, 1.0}, {180.0, 2500}}, 800, 7);
  // The order matters: the comparison with a real analyser run takes the first two entries. The
  // odd byte counts leave half a sample at the end of a file.
  return {
      {"mix.wav", analysis::SampleBytes(samples), "80%"},
      {"noise.raw", analysis::NoiseBytes(FramesBytes(4) + 1001, 3), "100"},
      {"short", analysis::NoiseBytes(10001, 5), "55%"},
      // More frames than the plot has pixel columns.
      {"long.raw", analysis::NoiseBytes(FramesBytes(800), 11), "60%"},
  };
}

analysis::Threshold ThresholdOf(const std::string& text) {
  analysis::Threshold threshold;
  EXPECT_EQ(analysis::ParseThreshold(text, threshold), analysis::ThresholdVerdict::kAccepted);
  return threshold;
}

template <class A>
std::string ArithmeticOption() {
  return A::kSoftware ? "sw" : "hw";
}

// Six decimals at 11025 samples a second, as the table writes times: 2048 samples give "0.185760".
std::string Seconds(size_t samples) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", samples / 11025.0);
  return text;
}

std::string Hz(uint16_t index) { return FrequencyText(index) + " Hz"; }

std::string ExpectedSummary(const std::string& name, size_t frames, const std::string& threshold,
                            const std::string& highest, const std::string& lowest,
                            const std::string& average) {
  return name + ": " + std::to_string(frames) + (frames == 1 ? " frame" : " frames") +
         ", threshold " + threshold + ", highest " + highest + ", lowest " + lowest + ", average " +
         average + "\n";
}

// Gathers over all recordings which outcomes occurred. Without it the comparison could pass on
// data in which, say, no frame is ever marked.
struct Seen {
  bool gated = false, kept = false, marked = false, unmarked = false;
};

void ExpectCsvIsTheReference(const std::string& csv, const Reference& ref, Seen& seen) {
  const std::vector<CsvRow> rows = CsvRows(csv);
  ASSERT_EQ(rows.size(), ref.tremor.size() + 1);
  EXPECT_EQ(rows[0], (CsvRow{"frame", "start_s", "centre_s", "tremor_index", "tremor_hz", "level",
                             "kept", "marked"}));
  const size_t n = ref.level.size();
  // The gate is the mean level in whole numbers, rounded down: levels 3 and 4 give 7 / 2 = 3, so
  // both frames are kept. The division needs at least one frame.
  const long mean_level = std::accumulate(ref.level.begin(), ref.level.end(), 0L) / long(n);
  for (size_t i = 0; i < n; ++i) {
    const bool kept = ref.level[i] >= mean_level;
    // The mark is decided on ref.gated, while the table prints ref.tremor, so a printed index at
    // or above the threshold does not by itself mean a marked frame.
    const bool marked = ref.gated[i] >= ref.stats.threshold_index;
    EXPECT_EQ(rows[i + 1],
              (CsvRow{std::to_string(i), Seconds(2048 * i), Seconds(2048 * i + 8192),
                      std::to_string(ref.tremor[i]), FrequencyText(ref.tremor[i]),
                      std::to_string(ref.level[i]), kept ? "1" : "0", marked ? "1" : "0"}))
        << "frame " << i;
    (kept ? seen.kept : seen.gated) = true;
    (marked ? seen.marked : seen.unmarked) = true;
  }
}

template <class A>
class TrackMatchesAnalyser : public ::testing::Test {};
// Runs each test below once for every type in Arithmetics; TypeParam then selects the hw or sw
// option and the matching reference.
TYPED_TEST_SUITE(TrackMatchesAnalyser, analysis::Arithmetics, analysis::ArithmeticName);

TYPED_TEST(TrackMatchesAnalyser, TableAndSummaryAreWhatTheAnalyserComputes) {
  TempDirectory dir;
  Seen seen;
  for (const Recording& r : Recordings()) {
    SCOPED_TRACE(r.name);
    dir.Write(r.name, r.bytes);
    const TrackOutcome run =
        RunTrack(dir.path(), {"-a", ArithmeticOption<TypeParam>(), "-t", r.threshold, r.name});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "zolvextrack: 1 recording done, 0 failed\n");

    const analysis::Threshold threshold = ThresholdOf(r.threshold);
    const Reference ref = AnalyseDirectly<TypeParam>(dir / r.name, threshold);
    const analysis::FileStats& st = ref.stats;
    // A percentage is repeated after the frequency it led to, as in "10.6 Hz = 80%". A threshold
    // given in tenths shows the frequency alone: "100" becomes "10.0 Hz".
    const std::string threshold_caption =
        Hz(st.threshold_index) + (threshold.percent_mode ? " = " + r.threshold : "");
    // The summary ends in a line break, so the remark on silent frames is inserted one character
    // before the end.
    std::string summary = ExpectedSummary(r.name, ref.tremor.size(), threshold_caption,
                                          Hz(st.highest_index), Hz(st.lowest_index), Hz(st.average_index));
    // A frame of a few thousand samples among zeros has level 0.
    if (std::all_of(ref.level.begin(), ref.level.end(), [](uint16_t level) { return level == 0; }))
      summary.insert(summary.size() - 1, "; every frame is silent (level 0): the figures say nothing of a voice");
    EXPECT_EQ(run.out, summary);
    ExpectCsvIsTheReference(dir.Read(r.name + ".track.csv"), ref, seen);
    // xmllint exits with 0 for well-formed XML, so a missing or broken plot fails here before its
    // contents are compared with the table.
    EXPECT_EQ(std::system(("xmllint --noout '" + dir / (r.name + ".track.svg") + "'").c_str()), 0);
    ExpectPlotAgreesWithTable(dir.Read(r.name + ".track.svg"), dir.Read(r.name + ".track.csv"));
    // The run must leave its input as it was.
    EXPECT_EQ(dir.Read(r.name), r.bytes);
  }
  // The recordings reach both sides of the gate and of the threshold.
  EXPECT_TRUE(seen.kept && seen.gated && seen.marked && seen.unmarked);
}

const analyser_e2e::Build& BuildOf(bool software) {
  return software ? analyser_e2e::kZolvexSw : analyser_e2e::kZolvex;
}

// The log entry's lines after "File In", by label: "Threshold" -> "10.2 Hz = 80%".
std::map<std::string, std::string> LogEntryOf(const std::string& log, const std::string& in_path) {
  std::map<std::string, std::string> entry;
  // The line break belongs to the search text, so a path that merely begins with in_path does not
  // match. If nothing matches, the map stays empty and the caller's check for six entries fails.
  const size_t at = log.find("File In             = " + in_path + "\r\n");
  if (at == std::string::npos) return entry;
  size_t line = at;
  // The "File In" line itself is the first of the six.
  for (int k = 0; k < 6; ++k) {
    const size_t end = log.find("\r\n", line);
    const std::string text = log.substr(line, end - line);
    // Labels are padded to a fixed width and the value starts at column 22. The search runs back
    // from column 21 over blanks and "=", so inner blanks survive, as in "Lowest  Frequency".
    entry[text.substr(0, text.find_last_not_of(" =", 21) + 1)] = text.substr(22);
    line = end + 2;
  }
  return entry;
}

// Block i of the marked copy differs from the input's exactly when frame i is marked.
void ExpectMarksAreTheCopysMarks(const std::string& csv, const std::string& input,
                                 const std::string& copy) {
  ASSERT_EQ(copy.size(), input.size());
  const std::vector<CsvRow> rows = CsvRows(csv);
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    // The block is 2048 samples around the frame's centre. For frame 0 the centre is sample 8192,
    // byte 16384, and the block runs from byte 14336 to 18431. The input must reach the start of
    // every frame's block, since compare throws beyond the end.
    const size_t at = 14336 + 4096 * i;
    const bool changed = input.compare(at, 4096, copy, at, 4096) != 0;
    EXPECT_EQ(rows[i + 1][7], changed ? "1" : "0") << "frame " << i;
  }
}

TYPED_TEST(TrackMatchesAnalyser, FiguresAndMarksAreThoseOfARealAnalyserRun) {
  const analyser_e2e::Build& build = BuildOf(TypeParam::kSoftware);
  analyser_e2e::AnalyserFolder folder(build);
  for (const char* dir : {"in", "out", "tracks"}) folder.MakeDir(dir);
  const std::vector<Recording> recordings = Recordings();
  // No -t is given, so the tool's default of 80% has to equal the threshold passed to the analyser
  // below. The thresholds in Recordings play no part here.
  std::vector<std::string> args = {"-a", ArithmeticOption<TypeParam>(), "-o", "tracks"};
  for (size_t k = 0; k < 2; ++k) {
    folder.Write("in/" + recordings[k].name, recordings[k].bytes);
    args.push_back("in/" + recordings[k].name);
  }
  // The analyser has to run first: the log and the marked copies read below are its output.
  ASSERT_EQ(folder.Run({"in/*", "out", "80%"}).exit_code, 0);
  const TrackOutcome run = RunTrack(folder.path(), args);
  ASSERT_EQ(run.exit_code, 0) << run.err;

  const std::string log = folder.Read("zolva-log.txt");
  std::string expected;
  for (size_t k = 0; k < 2; ++k) {
    const Recording& r = recordings[k];
    const std::string csv = folder.Read("tracks/" + r.name + ".track.csv");
    auto entry = LogEntryOf(log, "in/" + r.name);
    ASSERT_EQ(entry.size(), 6u) << r.name;
    // The figures come from the analyser's log and the frame count from the table. The log's
    // threshold text already holds the "= 80%" part.
    expected += ExpectedSummary("in/" + r.name, CsvRows(csv).size() - 1, entry["Threshold"],
                                entry["Highest Frequency"], entry["Lowest  Frequency"],
                                entry["Average Frequency"]);
    ExpectMarksAreTheCopysMarks(csv, r.bytes, folder.Read("out/" + zolvex::OutName(r.name)));
  }
  // The lines were joined in argument order, so this also checks the order in which the tool
  // reports.
  EXPECT_EQ(run.out, expected);
}

}  // namespace
}  // namespace track_test
