/*
 * Holds the texts made from a track against literal expectations: the CSV of its frames, its
 * one-line summary and its row in the corpus table. ThreeFrames supplies the figures for these, so
 * a change there moves several expected texts at once. Corpus rows are also sent through the CSV
 * parser of the tests and must come back unchanged, and the last test checks that parser by
 * itself.
 */
#include <gtest/gtest.h>

#include "tables/corpus_table.h"
#include "tables/csv.h"
#include "tables/summary.h"
#include "tests/zolvextrack/csv_parser.h"

namespace tables {
namespace {

// Indices print as 8.0 Hz plus a tenth each, so the stats 40, 25, 33 and 26 become highest 12.0,
// lowest 10.5, average 11.3 and threshold 10.6. The frame at index 3 is not kept, which is why the
// lowest is 25. In percent mode the threshold holds 7 and no index, so its 10.6 Hz must come from
// the stats.
analysis::FileTrack ThreeFrames(bool percent_mode) {
  analysis::FileTrack track;
  track.frames = {{25, 900, true, true}, {3, 12, false, false}, {40, 16385, true, true}};
  track.stats = {40, 25, 33, 26};
  track.threshold = percent_mode ? analysis::Threshold{true, 7, 0} : analysis::Threshold{false, 0, 26};
  return track;
}

TEST(TrackCsv, HeaderThenOneRowPerFrameWithLfEnds) {
  // Frames start 2048 samples apart at 11025 Hz, 0.185760 s, and the centre lies 8192 samples,
  // 0.743039 s, after the start.
  EXPECT_EQ(TrackCsv(ThreeFrames(true)),
            "frame,start_s,centre_s,tremor_index,tremor_hz,level,kept,marked\n"
            "0,0.000000,0.743039,25,10.5,900,1,1\n"
            "1,0.185760,0.928798,3,8.3,12,0,0\n"
            "2,0.371519,1.114558,40,12.0,16385,1,1\n");
}

TEST(TrackCsv, TimesOfTheLastPossibleFrame) {
  analysis::FileTrack track;
  track.frames.resize(analysis::kMaxFrames);
  const std::string csv = TrackCsv(track);
  // The text ends in a newline, so the search begins one character before it and finds the newline
  // that ends the row above.
  const std::string last = csv.substr(csv.rfind('\n', csv.size() - 2) + 1);
  // Frame 31999 starts at sample 65533952 and is centred 8192 samples later.
  EXPECT_EQ(last, "31999,5944.122630,5944.865669,0,8.0,0,0,0\n");
}

TEST(TrackSummary, NamesTheFiguresOfTheFile) {
  EXPECT_EQ(TrackSummary("in/a.wav", ThreeFrames(true)),
            "in/a.wav: 3 frames, threshold 10.6 Hz = 7%, highest 12.0 Hz, lowest 10.5 Hz, "
            "average 11.3 Hz");
  analysis::FileTrack one = ThreeFrames(false);
  // One frame calls for the singular "frame". The figures stay as they were because they are read
  // from the stats, not worked out from the frames.
  one.frames.resize(1);
  EXPECT_EQ(TrackSummary("b", one),
            "b: 1 frame, threshold 10.6 Hz, highest 12.0 Hz, lowest 10.5 Hz, average 11.3 Hz");
}

TEST(CorpusCsv, OneRowOfFiguresPerRecording) {
  // 33080 samples at 11025 Hz last 3.000454 s; the five extra samples show that the duration isn't
  // rounded to whole seconds.
  CorpusRow row{"in/a.wav", TrackArithmetic::kSoftware, CountFrames(ThreeFrames(true)),
                ThreeFrames(true).stats, 11025 * 3 + 5, ""};
  EXPECT_EQ(CorpusCsvHeader(),
            "name,arithmetic,frames,kept,marked,threshold_hz,highest_hz,lowest_hz,average_hz,"
            "duration_s,notice\n");
  EXPECT_EQ(CorpusCsvRow(row), "\"in/a.wav\",sw,3,2,2,10.6,12.0,10.5,11.3,3.000454,\"\"\n");
  row.arithmetic = TrackArithmetic::kHardware;
  row.notice = "Note: header says 44100 Hz, 2 channels, 16-bit PCM; analysed as ...";
  EXPECT_EQ(CorpusCsvRow(row),
            "\"in/a.wav\",hw,3,2,2,10.6,12.0,10.5,11.3,3.000454,"
            "\"Note: header says 44100 Hz, 2 channels, 16-bit PCM; analysed as ...\"\n");
}

TEST(CorpusCsv, AnyNameComesBackWholeThroughACsvReader) {
  const std::string names[] = {
      "plain.wav", "", "a,b.wav", "say \"hi\".wav", "\"", "two\nlines.wav", "cr\r\nlf.wav",
      "caf\xc3\xa9 \xff\xfe.wav", "trailing space ", "=1+2.wav",
  };
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const CorpusRow row{name, TrackArithmetic::kHardware, {}, {}, 0, "a \"notice\", with a comma"};
    const track_test::CsvTable table = track_test::ParseCsv(CorpusCsvHeader() + CorpusCsvRow(row));
    ASSERT_EQ(table.error, "");
    // Header and one row: a line break inside a name must not split the record.
    ASSERT_EQ(table.records.size(), 2u);
    ASSERT_EQ(table.records[1].size(), table.records[0].size());
    EXPECT_EQ(table.records[1].front(), name);
    EXPECT_EQ(table.records[1].back(), "a \"notice\", with a comma");
  }
}

// The reader the tests trust: it takes what RFC 4180 allows and refuses the rest.
TEST(CsvReader, ReadsWhatTheRfcAllowsAndRefusesTheRest) {
  using track_test::CsvFields;
  // Covers both line ends, empty fields, doubled quotes and a break within quotes, and a last
  // record without a line end.
  const struct {
    std::string text;
    std::vector<CsvFields> records;
  } good[] = {
      {"a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
      {"a,b\r\n,\r\n", {{"a", "b"}, {"", ""}}},
      {"\"x,\"\"y\"\"\nz\",1\n", {{"x,\"y\"\nz", "1"}}},
      {"\"\",\"\"", {{"", ""}}},
  };
  for (const auto& c : good) {
    const track_test::CsvTable table = track_test::ParseCsv(c.text);
    EXPECT_EQ(table.error, "") << c.text;
    EXPECT_EQ(table.records, c.records) << c.text;
  }
  // In turn: text after a closing quote, a quote inside a bare field, a quote left open, and a
  // carriage return without a line feed.
  for (const std::string bad : {"\"a\"b,1\n", "a\"b\n", "\"open,1\n", "a\rb\n"}) {
    EXPECT_NE(track_test::ParseCsv(bad).error, "") << bad;
  }
}

}  // namespace
}  // namespace tables
