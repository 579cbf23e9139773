// Whole batches: the console transcript, the marked copies and the log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/zolvex/analyser_run.h"
#include "tests/zolvex/build_cases.h"
#include "tests/zolvex/expected_console.h"
#include "tests/zolvex/recordings.h"

namespace analyser_e2e {
namespace {

// Where all frames have the same frequency, the 80% threshold comes out equal to the other three
// figures. Silence is reported as 8.0 Hz.
const Figures kSilentPercent{"8.0 Hz = 80%", "8.0 Hz", "8.0 Hz", "8.0 Hz"};
const Figures kTenHzPercent{"10.0 Hz = 80%", "10.0 Hz", "10.0 Hz", "10.0 Hz"};
const Figures kNineHzPercent{"9.0 Hz = 80%", "9.0 Hz", "9.0 Hz", "9.0 Hz"};

// Nothing but a label, because these tests vary by build alone.
struct BuildOnly {
  const char* label;
};
const BuildOnly kEachBuild[] = {{"Batch"}};

class BatchOnBuild : public ::testing::TestWithParam<OnBuild<BuildOnly>> {};

TEST_P(BatchOnBuild, TranscriptCopiesAndLogOfSeveralInputs) {
  AnalyserFolder folder(*GetParam().build);
  folder.MakeDir("in");
  folder.MakeDir("out");
  const std::string ten_hz = Tone(FramesBytes(2), 10);
  folder.Write("in/README", Silence(1000));
  folder.Write("in/TEST.WAV", ten_hz);
  // The copy's name drops the input's extension, so same.a and same.b both lead to out/same.vsa.
  // The second must be skipped and not overwrite the first.
  folder.Write("in/same.a", Tone(FramesBytes(1), 9));
  folder.Write("in/same.b", Silence(2000));

  const std::vector<std::string> args{"in/*", "out", "80%"};
  const RunOutcome run = folder.Run(args);

  // The inputs are expected in byte order, capitals before small letters: README, TEST.WAV,
  // same.a, same.b. The closing count is 3 for four inputs, as the skipped one doesn't count.
  EXPECT_EQ(run.console,
            StartUpScreen(*GetParam().build, args) + kWorkingLines +
                AnalysingLines("README") + ProgressTexts(1, 0) +
                ResultBlock("out/README.vsa", kSilentPercent) +
                AnalysingLines("TEST.WAV") + ProgressTexts(2, 36) +
                ResultBlock("out/TEST.vsa", kTenHzPercent) +
                AnalysingLines("same.a") + ProgressTexts(1, 32) +
                ResultBlock("out/same.vsa", kNineHzPercent) + Line("") +
                Line("Skipped in/same.b: its marked copy out/same.vsa was already written for "
                     "in/same.a.") +
                CountLines(3));
  EXPECT_EQ(run.exit_code, 0);

  // These 1000 bytes end within the unmarked head, so the copy equals the input.
  EXPECT_EQ(folder.Read("out/README.vsa"), Silence(1000));
  EXPECT_EQ(folder.Read("out/TEST.vsa").size(), ten_hz.size());
  EXPECT_EQ(folder.Read("out/same.vsa").size(), FramesBytes(1));  // the earlier input's copy
  // The log repeats each file's result block from the console, and the skipped same.b leaves no
  // entry.
  EXPECT_EQ(MaskClock(folder.Read("zolva-log.txt"), run.started, run.ended),
            MaskedEntry("in/README", ResultBlock("out/README.vsa", kSilentPercent)) +
                MaskedEntry("in/TEST.WAV", ResultBlock("out/TEST.vsa", kTenHzPercent)) +
                MaskedEntry("in/same.a", ResultBlock("out/same.vsa", kNineHzPercent)));
}

// The 14336-byte head and everything after the last block are never marked;
// block i is marked when its frame's index is at or above the threshold.
TEST_P(BatchOnBuild, AbsoluteThresholdMarksBlocksAtOrAboveIt) {
  AnalyserFolder folder(*GetParam().build);
  folder.MakeDir("in");
  folder.MakeDir("low");
  folder.MakeDir("high");
  const std::string input = Tone(FramesBytes(3) + 1000, 10);
  folder.Write("in/tone.wav", input);
  // The threshold is in tenths of a hertz: 80 is 8.0 Hz, below the 10 Hz tone, so all three blocks
  // are marked; 120 is 12.0 Hz, above it, so none is.
  folder.Run({"in/tone.wav", "low", "80"});
  folder.Run({"in/tone.wav", "high", "120"});

  const std::string low = folder.Read("low/tone.vsa");
  ASSERT_EQ(low.size(), input.size());
  // The tail starts at 14336 + 3 * 4096 = 26624 and holds the 1000 extra bytes.
  const size_t head = 14336, block = 4096, tail = head + 3 * block;
  EXPECT_EQ(low.substr(0, head), input.substr(0, head));
  for (size_t i = 0; i < 3; ++i)
    EXPECT_NE(low.substr(head + i * block, block), input.substr(head + i * block, block)) << i;
  EXPECT_EQ(low.substr(tail), input.substr(tail));
  EXPECT_EQ(folder.Read("high/tone.vsa"), input);
  EXPECT_EQ(folder.Read("in/tone.wav"), input);
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, BatchOnBuild, ::testing::ValuesIn(OnBothBuilds(kEachBuild)),
                         NameOfCase());

// Every file's percent threshold comes from its own statistics: swapping the
// order of two inputs changes nothing in either file's results.
TEST(PercentMode, EachFileGetsItsOwnThresholdWhateverTheOrder) {
  // One input keeps to a single frequency and the other goes from 9 to 11 Hz, so their statistics
  // differ.
  const std::string steady = Tone(FramesBytes(2), 10);
  const std::string rising = Tone(FramesBytes(3), 9) + Tone(FramesBytes(4) - 32768, 11, 22528);
  struct Results {
    std::string steady_block, rising_block, steady_copy, rising_copy;
  };
  // Each order runs in a fresh folder, so neither copies nor log carry over. The results are
  // returned by content and not by file number, which makes the two runs comparable field by
  // field.
  auto run_in_order = [&](bool steady_first) {
    AnalyserFolder folder(kZolvex);
    folder.MakeDir("in");
    folder.MakeDir("out");
    folder.Write("in/1.wav", steady_first ? steady : rising);
    folder.Write("in/2.wav", steady_first ? rising : steady);
    const std::string console = folder.Run({"in/*", "out", "80%"}).console;
    // Cuts out the lines after "File Out" and up to "Average". The file name stays outside, since
    // it changes with the order (1.vsa or 2.vsa) and would make equal results look different.
    auto block_of = [&](const char* name) {
      const size_t at = console.find(std::string("File Out            = out/") + name);
      const size_t figures = console.find('\n', at) + 1;
      return console.substr(figures, console.find("Average", figures) - figures);
    };
    const char* steady_name = steady_first ? "1.vsa" : "2.vsa";
    const char* rising_name = steady_first ? "2.vsa" : "1.vsa";
    return Results{block_of(steady_name), block_of(rising_name),
                   folder.Read(std::string("out/") + steady_name),
                   folder.Read(std::string("out/") + rising_name)};
  };
  const Results first = run_in_order(true);
  const Results second = run_in_order(false);
  // 37 characters are the whole threshold line with its line ending.
  EXPECT_EQ(first.steady_block.substr(0, 37), "Threshold           = 10.0 Hz = 80%\r\n");
  // Were both thresholds equal, a threshold carried over from the other file would go unnoticed
  // below.
  EXPECT_NE(first.rising_block.substr(0, 37), first.steady_block.substr(0, 37));
  EXPECT_EQ(first.steady_block, second.steady_block);
  EXPECT_EQ(first.rising_block, second.rising_block);
  EXPECT_EQ(first.steady_copy, second.steady_copy);
  EXPECT_EQ(first.rising_copy, second.rising_copy);
}

struct LogCase {
  const char* label;
  bool exists;
  std::string before;
  std::string kept;  // what of it stands before the new entry
};

class LogFile : public ::testing::TestWithParam<LogCase> {};

TEST_P(LogFile, GetsTheEntryAppendedAfterWhatItKeeps) {
  AnalyserFolder folder(kZolvex);
  folder.MakeDir("in");
  folder.MakeDir("out");
  folder.Write("in/a.wav", Silence(100));
  // A missing log and an empty one are separate cases with the same expected result.
  if (GetParam().exists) folder.Write("zolva-log.txt", GetParam().before);
  const RunOutcome run = folder.Run({"in/a.wav", "out", "100"});
  const Figures silence{"10.0 Hz", "8.0 Hz", "8.0 Hz", "8.0 Hz"};
  EXPECT_EQ(MaskClock(folder.Read("zolva-log.txt"), run.started, run.ended),
            GetParam().kept + MaskedEntry("in/a.wav", ResultBlock("out/a.vsa", silence)));
}

// The \x1a here has 202 bytes after it, too far from the end to cut the log. It is defined ahead
// of kLogCases because that table copies it during initialisation, which follows the order of
// definition.
const std::string kFarMark = "old\x1a" + std::string(200, '.') + "\r\n";
// A \x1a near the end cuts the log there, and the first of several counts: "x\x1ay\x1az" keeps
// only "x", while the far mark in front of it stays with its text.
const LogCase kLogCases[] = {
    {"Missing", false, "", ""},
    {"Empty", true, "", ""},
    {"Earlier", true, "\r\nearlier entry\r\n", "\r\nearlier entry\r\n"},
    {"MarkAtTheEnd", true, "earlier\r\n\x1a", "earlier\r\n"},
    {"MarksNearTheEnd", true, kFarMark + "x\x1ay\x1az", kFarMark + "x"},
    {"MarkFurtherBack", true, kFarMark, kFarMark},
};

INSTANTIATE_TEST_SUITE_P(Table, LogFile, ::testing::ValuesIn(kLogCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace analyser_e2e
