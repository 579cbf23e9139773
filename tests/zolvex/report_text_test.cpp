/*
 * Checks the texts made from a file's figures: frequencies, progress, the result block and the log
 * entry. The pieces build on each other, as the frequency text stands inside the block and the
 * block inside the entry. SampleFacts and kSampleBlock therefore serve both block and entry tests,
 * which change just the fields they are about.
 */
#include <gtest/gtest.h>

#include "analysis/frequency_text.h"
#include "zolvex/file_report.h"
#include "zolvex/progress.h"

namespace zolvex {
namespace {

TEST(FrequencyText, PutsAPointBeforeTheLastDigitOfIndexPlus80) {
  const struct {
    uint16_t index;
    const char* text;
  } cases[] = {{0, "8.0"}, {19, "9.9"}, {20, "10.0"}, {25, "10.5"}, {40, "12.0"}};
  for (const auto& c : cases) EXPECT_EQ(analysis::FrequencyText(c.index), c.text) << c.index;
}

TEST(ProgressText, ShowsFourTimesFramesPlusThreeAndWholeKilobytes) {
  // 1234567 / 1024 is 1205.6, cut to 1205, and frame 0 gives 4 * (0 + 3) = 12.
  EXPECT_EQ(ProgressText(0, 1234567), "   12 of 1205 K... ");
  EXPECT_EQ(ProgressText(0, 1234567).size(), 19u);
  EXPECT_EQ(ProgressText(1, 1234567), "   16 of 1205 K... ");
  EXPECT_EQ(ProgressText(0, 1023), "   12 of 0 K... ");
  EXPECT_EQ(ProgressText(31999, 131119104), "   128008 of 128046 K... ");
  // Past 16-bit and 32-bit figures nothing wraps.
  EXPECT_EQ(ProgressText(16381, 0), "   65536 of 0 K... ");
  // 5 << 40 bytes are 5 * 2^30 = 5368709120 kilobytes, more than 32 bits hold even after the
  // division by 1024.
  EXPECT_EQ(ProgressText(0, uint64_t(5) << 40), "   12 of 5368709120 K... ");
}

FileFacts SampleFacts() {
  FileFacts facts;
  facts.in_path = "/vsa/in/SAMPLE1.WAV";
  facts.out_path = "/vsa/out/SAMPLE1.vsa";
  facts.threshold_typed = "80%";
  facts.percent_mode = true;
  facts.stats.highest_index = 36;
  facts.stats.lowest_index = 2;
  facts.stats.average_index = 14;
  facts.stats.threshold_index = 29;
  return facts;
}

// Indexes 29, 36, 2 and 14 from SampleFacts plus 80 are 109, 116, 82 and 94 tenths of a hertz,
// shown with one decimal. The 80% is the typed text put behind the threshold.
const char kSampleBlock[] =
    "File Out            = /vsa/out/SAMPLE1.vsa\r\n"
    "Threshold           = 10.9 Hz = 80%\r\n"
    "Highest Frequency   = 11.6 Hz\r\n"
    "Lowest  Frequency   = 8.2 Hz\r\n"
    "Average Frequency   = 9.4 Hz\r\n";

TEST(ResultBlock, FiveLinesWithThePercentAsTyped) {
  EXPECT_EQ(ResultBlock(SampleFacts()), kSampleBlock);
}

TEST(ResultBlock, AbsoluteThresholdLineEndsInHz) {
  FileFacts facts = SampleFacts();
  facts.percent_mode = false;
  facts.threshold_typed = "100";
  facts.stats.threshold_index = 20;
  const std::string block = ResultBlock(facts);
  // The pattern runs from the line break before Threshold into the next line, so a percent left
  // after Hz would break the match.
  EXPECT_NE(block.find("\nThreshold           = 10.0 Hz\r\nHighest"), std::string::npos) << block;
}

TEST(LogEntry, EmptyLineDateLineFileInThenTheBlock) {
  EXPECT_EQ(LogEntry(SampleFacts(), {1999, 3, 7, 14, 5}),
            std::string("\r\n"
                        "Date  M/D/Y Hr.Min  = 3/7/1999 14.5\r\n"
                        "File In             = /vsa/in/SAMPLE1.WAV\r\n") +
                kSampleBlock);
}

TEST(LogEntry, DateAndTimeArePlainNumbersWithoutLeadingZeros) {
  const struct {
    platform::LocalDateTime when;
    const char* line;
  } cases[] = {
      {{2024, 6, 15, 9, 5}, "Date  M/D/Y Hr.Min  = 6/15/2024 9.5\r\n"},
      {{2024, 6, 15, 9, 50}, "Date  M/D/Y Hr.Min  = 6/15/2024 9.50\r\n"},
      {{2003, 12, 1, 0, 0}, "Date  M/D/Y Hr.Min  = 12/1/2003 0.0\r\n"},
      {{1999, 1, 31, 23, 59}, "Date  M/D/Y Hr.Min  = 1/31/1999 23.59\r\n"},
  };
  for (const auto& c : cases) {
    const std::string entry = LogEntry(SampleFacts(), c.when);
    // The first two bytes are the leading CR LF. With the next line feed at position p, the line
    // including it is p - 2 + 1 = p - 1 bytes long.
    EXPECT_EQ(entry.substr(2, entry.find('\n', 2) - 1), c.line);
  }
}

TEST(LogEntry, NamesCannotForgeLines) {
  FileFacts facts = SampleFacts();
  facts.in_path = "/in/a\r\nDate  M/D/Y Hr.Min  = x\x1b.wav";
  facts.out_path = "/out/a\r\nDate  M/D/Y Hr.Min  = x\x1b.vsa";
  const std::string entry = LogEntry(facts, {2024, 1, 2, 3, 4});
  EXPECT_NE(entry.find("File In             = /in/a??Date  M/D/Y Hr.Min  = x?.wav\r\n"),
            std::string::npos);
  EXPECT_NE(entry.find("File Out            = /out/a??Date  M/D/Y Hr.Min  = x?.vsa\r\n"),
            std::string::npos);
  size_t lines = 0;
  for (char c : entry) lines += c == '\n';
  // The empty line, date line, File In line and five block lines make 8; a line feed passed
  // through from a path would raise the count.
  EXPECT_EQ(lines, 8u);
}

TEST(LogEntry, PathsAreNeverCut) {
  FileFacts facts = SampleFacts();
  facts.in_path = "/in/" + std::string(600, 'n') + ".wav";
  facts.out_path = "/out/" + std::string(600, 'n') + ".vsa";
  const std::string entry = LogEntry(facts, {2024, 1, 2, 3, 4});
  EXPECT_NE(entry.find("= " + facts.in_path + "\r\n"), std::string::npos);
  EXPECT_NE(entry.find("= " + facts.out_path + "\r\n"), std::string::npos);
}

}  // namespace
}  // namespace zolvex
