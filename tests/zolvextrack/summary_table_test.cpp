// zolvextrack --summary: the run's table holds one row per recording, agrees
// with each recording's own table and summary line, and is written whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/frequency_text.h"
#include "tests/analysis/test_signal.h"
#include "tests/analysis/wave_bytes.h"
#include "tests/platform/temp_directory.h"
#include "tests/zolvex/recordings.h"
#include "tests/zolvextrack/csv_parser.h"
#include "tests/zolvextrack/file_names.h"
#include "tests/zolvextrack/track_process.h"

namespace track_test {
namespace {

using analyser_e2e::FramesBytes;

// The order matters beyond the header check, as ExpectRowAgrees and the notice check address
// fields by their position here, 0 to 10.
const CsvFields kHeader = {"name",      "arithmetic", "frames",     "kept",       "marked",
                           "threshold_hz", "highest_hz", "lowest_hz", "average_hz", "duration_s",
                           "notice"};

struct Recording {
  std::string name;  // in the folder "in"
  std::string bytes;
};

// The first two names need CSV quoting: one has a comma and quotes, the other a line end. The
// positions are relied on below, where the notice check expects "short" at index 2 and
// "stereo.wav" at index 3.
std::vector<Recording> Recordings() {
  const auto voice =
      analysis::Mix(FramesBytes(9) / 2, {{10.0, 6000}, {9.4, 3000, 1.0}, {180.0, 2500}}, 800, 7);
  return {
      {"a,b \"q\".raw", analysis::SampleBytes(voice)},
      {"two\nlines.raw", analysis::NoiseBytes(FramesBytes(5) + 1001, 3)},
      {"short", analysis::NoiseBytes(10001, 5)},
      {"stereo.wav", analysis::Wave(analysis::FormatBody(1, 2, 44100, 16),
                                    analysis::NoiseBytes(FramesBytes(4), 9))},
  };
}

// The integer division comes first and drops an odd last byte: 10001 bytes are 5000 samples, which
// gives "0.453515".
std::string Seconds(size_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", bytes / 2 / 11025.0);
  return text;
}

// These checks do not stop the test, so the records read so far are returned even after a parse
// error.
CsvTable Parsed(const std::string& csv) {
  const CsvTable table = ParseCsv(csv);
  EXPECT_EQ(table.error, "");
  EXPECT_TRUE(!csv.empty() && csv.back() == '\n');
  return table;
}

// "threshold 10.2 Hz = 80%, ..." -> "10.2"
std::string HzAfter(const std::string& line, const std::string& label) {
  // The 3 covers the comma and the two spaces around the label. The line must contain the label,
  // and the first match counts, so a recording's name must not contain it in that form.
  const size_t at = line.find(", " + label + " ") + label.size() + 3;
  return line.substr(at, line.find(" Hz", at) - at);
}

// The row of a recording against its own table and summary line.
void ExpectRowAgrees(const CsvFields& row, const Recording& r, const std::string& frame_csv,
                     const std::string& summary_line) {
  // Counts and extremes are worked out again from the frame table, where field 3 is the tremor
  // index, 6 is kept and 7 is marked. Threshold and average are taken from the summary line
  // instead.
  const std::vector<CsvFields> frames = Parsed(frame_csv).records;
  size_t kept = 0, marked = 0;
  // Both start at the far end of the scale, 0 being 8.0 Hz and 40 being 12.0 Hz, so the first kept
  // frame sets them. With no kept frame these starting values are what the row is expected to
  // show.
  uint16_t highest = 0, lowest = 40;
  for (size_t i = 1; i < frames.size(); ++i) {
    // Counted before the kept test, so a marked frame that was not kept still counts.
    marked += frames[i][7] == "1";
    if (frames[i][6] != "1") continue;
    ++kept;
    const auto index = static_cast<uint16_t>(std::stoi(frames[i][3]));
    highest = std::max(highest, index);
    lowest = std::min(lowest, index);
  }
  // Must come before the fields are read, as it leaves this function when the row is too short.
  ASSERT_EQ(row.size(), kHeader.size());
  EXPECT_EQ(row[0], "in/" + r.name);
  EXPECT_EQ(row[1], "hw");
  // The header is a record too, hence one less.
  EXPECT_EQ(row[2], std::to_string(frames.size() - 1));
  EXPECT_EQ(row[3], std::to_string(kept));
  EXPECT_EQ(row[4], std::to_string(marked));
  EXPECT_EQ(row[5], HzAfter(summary_line, "threshold"));
  EXPECT_EQ(row[6], analysis::FrequencyText(highest));
  EXPECT_EQ(row[7], analysis::FrequencyText(lowest));
  EXPECT_EQ(row[8], HzAfter(summary_line, "average"));
  EXPECT_EQ(row[9], Seconds(r.bytes.size()));
}

// A final line end adds no empty line, so the sizes checked below are the numbers of lines
// printed.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(TrackSummaryTable, OneRowPerRecordingThatAgreesWithItsOwnTable) {
  TempDirectory dir;
  for (const char* folder : {"in", "out"}) std::filesystem::create_directory(dir / folder);
  const std::vector<Recording> recordings = Recordings();
  // Read as samples, the WAVE file of another format is told of, not converted.
  std::vector<std::string> args = {"--raw", "-o", "out", "--summary", "all.csv"};
  for (const Recording& r : recordings) {
    dir.Write("in/" + r.name, r.bytes);
    args.push_back("in/" + r.name);
  }
  // Comes last, so the rows of the good recordings keep their indexes and the error is the line
  // before the count.
  args.push_back("in/missing.raw");
  // An existing table is no obstacle: it has to be replaced in full, not added to.
  dir.Write("all.csv", "an older table\n");

  const TrackOutcome run = RunTrack(dir.path(), args);
  EXPECT_EQ(run.exit_code, 1);
  const std::string note_prefix = "zolvextrack: in/stereo.wav: ";
  const std::vector<std::string> errors = Lines(run.err);
  // Three lines are the stereo note, the missing file and the count. The notice about the silent
  // recording therefore goes into the table but not to standard error.
  ASSERT_EQ(errors.size(), 3u) << run.err;
  EXPECT_EQ(errors[0].rfind(note_prefix + "Note: header says 44100 Hz, 2 channels", 0), 0u);
  EXPECT_EQ(errors[1], "zolvextrack: in/missing.raw: cannot open: No such file or directory");
  EXPECT_EQ(errors[2], "zolvextrack: " + std::to_string(recordings.size()) + " recordings done, 1 failed");

  const std::vector<CsvFields> rows = Parsed(dir.Read("all.csv")).records;
  // The header and one row for each recording that was read; the missing file gets no row.
  ASSERT_EQ(rows.size(), recordings.size() + 1);
  EXPECT_EQ(rows[0], kHeader);
  const std::vector<std::string> summary_lines = Lines(run.out);
  // The name with a line end must not split its summary line, or there would be five lines for
  // four recordings.
  ASSERT_EQ(summary_lines.size(), recordings.size());
  for (size_t k = 0; k < recordings.size(); ++k) {
    SCOPED_TRACE(recordings[k].name);
    const std::string frame_csv = dir.Read("out/" + recordings[k].name + ".track.csv");
    ExpectRowAgrees(rows[k + 1], recordings[k], frame_csv, summary_lines[k]);
    // The note for the stereo file has to match its line on standard error without the program and
    // file name. The silent one has a fixed text, and the first two have none.
    const std::string notice = k == 3   ? errors[0].substr(note_prefix.size())
                               : k == 2 ? "every frame is silent (level 0): the figures say nothing of a voice"
                                        : "";
    EXPECT_EQ(rows[k + 1][10], notice);
  }
  // Nothing hidden or half-written is left behind.
  EXPECT_EQ(FileNames(dir.path()), (std::set<std::string>{"all.csv", "in", "out"}));
}

TEST(TrackSummaryTable, WrittenAtTheEndOfEveryRunButNeverOverItsOutputs) {
  TempDirectory dir;
  dir.Write("a.raw", analysis::NoiseBytes(FramesBytes(2), 4));
  // The cases share one folder and run in order. The second replaces the first's t.csv with a bare
  // header, as its only FILE is missing, and the third points the table at an output of its own
  // run.
  const struct {
    std::vector<std::string> args;
    int exit_code;
    std::string err;
    std::string table_file;
    std::vector<CsvFields> rows;  // after the header; arithmetic and frames only
  } cases[] = {
      {{"-a", "sw", "--summary=t.csv", "a.raw"}, 0, "zolvextrack: 1 recording done, 0 failed\n", "t.csv", {{"a.raw", "sw", "2"}}},
      {{"--summary", "t.csv", "gone.raw"},
       1,
       "zolvextrack: gone.raw: cannot open: No such file or directory\n"
       "zolvextrack: 0 recordings done, 1 failed\n",
       "t.csv",
       {}},
      {{"--summary", "a.raw.track.csv", "a.raw"},
       1,
       "zolvextrack: a.raw.track.csv: would replace the output ./a.raw.track.csv; not written\n"
       "zolvextrack: 1 recording done, 0 failed\n",
       "",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[c.args.size() - 2] + " " + c.args.back());
    const TrackOutcome run = RunTrack(dir.path(), c.args);
    // In the third case the exit code is 1 although no recording failed: a table that is not
    // written fails the run by itself.
    EXPECT_EQ(run.exit_code, c.exit_code);
    EXPECT_EQ(run.err, c.err);
    // An empty name stands for a run that must leave no table of its own.
    if (c.table_file.empty()) continue;
    const std::vector<CsvFields> rows = Parsed(dir.Read(c.table_file)).records;
    ASSERT_EQ(rows.size(), c.rows.size() + 1);
    EXPECT_EQ(rows[0], kHeader);
    for (size_t k = 0; k < c.rows.size(); ++k) {
      EXPECT_EQ(rows[k + 1][0], c.rows[k][0]);
      EXPECT_EQ(rows[k + 1][1], c.rows[k][1]);
      EXPECT_EQ(rows[k + 1][2], c.rows[k][2]);
    }
  }
  // The per-frame table kept its place.
  EXPECT_EQ(dir.Read("a.raw.track.csv").rfind("frame,start_s,", 0), 0u);
  EXPECT_EQ(FileNames(dir.path()),
            (std::set<std::string>{"a.raw", "a.raw.track.csv", "a.raw.track.svg", "t.csv"}));
}

}  // namespace
}  // namespace track_test
