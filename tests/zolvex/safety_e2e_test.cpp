// Inputs are never destroyed, and every file that fails is told on one line
// while the batch goes on. The failing cases fail for root too.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/zolvex/analyser_run.h"
#include "tests/zolvex/expected_console.h"
#include "tests/zolvex/recordings.h"

namespace analyser_e2e {
namespace {

// What silence gives under an absolute threshold of 100: index 0 in each frame, hence 8.0 Hz for
// all but the threshold.
const Figures kSilent{"10.0 Hz", "8.0 Hz", "8.0 Hz", "8.0 Hz"};
// A steady 10 Hz tone under the same threshold; since these figures differ from kSilent, a result
// block also shows which kind of input was analysed.
const Figures kTenHz{"10.0 Hz", "10.0 Hz", "10.0 Hz", "10.0 Hz"};

class Safety : public ::testing::Test {
 protected:
  Safety() : folder_(kZolvex) {
    folder_.MakeDir("in");
    folder_.MakeDir("out");
  }
  // The console after the start-up screen and the "Working..." lines.
  std::string Batch(const RunOutcome& run, const std::vector<std::string>& args) const {
    return BatchConsole(kZolvex, run, args);
  }
  std::string Log(const RunOutcome& run) const {
    return MaskClock(folder_.Read("zolva-log.txt"), run.started, run.ended);
  }

  AnalyserFolder folder_;
};

TEST_F(Safety, SameFolderInAndOutNeverAnalysesACopyIntoItself) {
  folder_.MakeDir("d");
  const std::string tone = Tone(FramesBytes(1), 10);
  folder_.Write("d/a.wav", tone);
  folder_.Write("d/a.vsa", "a's copy of an earlier run");
  folder_.Write("d/keep.vsa", "a copy whose input is gone");
  // The pattern takes in the .vsa files too. OutName maps a.vsa and keep.vsa to their own names,
  // so each would be input and output at once.
  const std::vector<std::string> args{"d/*", "d", "100"};
  const RunOutcome run = folder_.Run(args);

  const std::string skip = ": its marked copy would replace the file itself.";
  // Byte order puts a.vsa before a.wav and keep.vsa last, which fixes the order of the lines. Only
  // a.wav is counted, and its copy then replaces the old a.vsa that was just skipped as an input.
  EXPECT_EQ(Batch(run, args), Line("") + Line("Skipped d/a.vsa" + skip) + AnalysingLines("a.wav") +
                                  ProgressTexts(1, 32) + ResultBlock("d/a.vsa", kTenHz) +
                                  Line("") + Line("Skipped d/keep.vsa" + skip) + CountLines(1));
  EXPECT_EQ(folder_.Read("d/keep.vsa"), "a copy whose input is gone");
  EXPECT_EQ(folder_.Read("d/a.wav"), tone);
  EXPECT_EQ(folder_.Read("d/a.vsa").size(), tone.size());  // the new copy of a.wav
  EXPECT_EQ(Log(run), MaskedEntry("d/a.wav", ResultBlock("d/a.vsa", kTenHz)));
}

TEST_F(Safety, ACopyNameLinkedToTheInputIsSkipped) {
  const std::string tone = Tone(FramesBytes(1), 10);
  folder_.Write("in/l.wav", tone);
  // The link target is relative to out/. The paths in/l.wav and out/l.vsa differ as text, yet
  // opening the second for writing would reach the input, so comparing names is not enough.
  ASSERT_EQ(::symlink("../in/l.wav", (folder_ / "out/l.vsa").c_str()), 0);
  const std::vector<std::string> args{"in/*", "out", "80"};
  const RunOutcome run = folder_.Run(args);
  EXPECT_EQ(Batch(run, args),
            Line("") + Line("Skipped in/l.wav: its marked copy would replace the file itself.") +
                CountLines(0));
  EXPECT_EQ(folder_.Read("in/l.wav"), tone);
  // The log exists from start-up but stays empty, as a skipped input gets no entry.
  EXPECT_EQ(folder_.Read("zolva-log.txt"), "");
}

TEST_F(Safety, ReadOnlyInputsAreAnalysedAndUnreadableOnesTold) {
  folder_.Write("in/ro.wav", Silence(100));
  folder_.Write("in/secret.wav", Silence(100));
  ::chmod((folder_ / "in/ro.wav").c_str(), 0444);
  ::chmod((folder_ / "in/secret.wav").c_str(), 0000);
  // Root passes over permission bits, so the 0000 file would open; the run must be made as an
  // unprivileged user, and the test is skipped where that cannot be done.
  if (!folder_.OpenToEveryone()) GTEST_SKIP() << "no unprivileged user can run the program here";
  const std::vector<std::string> args{"in/*", "out", "100"};
  const RunOutcome run = folder_.Run(args, "", {0, true});

  // The heading comes out before the failed open is told: secret.wav has its Analysing lines and
  // then the failure, with no progress text, and is left out of the count.
  EXPECT_EQ(Batch(run, args), AnalysingLines("ro.wav") + ProgressTexts(1, 0) +
                                  ResultBlock("out/ro.vsa", kSilent) + AnalysingLines("secret.wav") +
                                  Line("Can't open in/secret.wav: Permission denied") +
                                  CountLines(1));
  EXPECT_EQ(folder_.Read("out/ro.vsa"), Silence(100));
  EXPECT_FALSE(folder_.Exists("out/secret.vsa"));
  EXPECT_EQ(Log(run), MaskedEntry("in/ro.wav", ResultBlock("out/ro.vsa", kSilent)));
}

TEST_F(Safety, AnInputThatFailsToReadIsTold) {
  // The analyser's own memory: open, but unreadable at offset 0.
  const std::vector<std::string> args{"/proc/self/mem", "out", "100"};
  const RunOutcome run = folder_.Run(args);
  // The system gives the size of this file as 0, hence 0 K. One progress text stands before the
  // failure, so it is the read that fails and not the open.
  EXPECT_EQ(Batch(run, args), AnalysingLines("mem") + ProgressTexts(1, 0) +
                                  Line("Can't read /proc/self/mem: Input/output error") +
                                  CountLines(0));
  EXPECT_FALSE(folder_.Exists("out/mem.vsa"));
  EXPECT_EQ(folder_.Read("zolva-log.txt"), "");
}

TEST_F(Safety, ACopyThatCannotBeCreatedIsTold) {
  folder_.Write("in/a.wav", Silence(100));
  folder_.Write("in/b.wav", Silence(100));
  // A directory already holds the copy's name, so a.wav is analysed but its copy cannot be put
  // there; root meets the same refusal.
  folder_.MakeDir("out/a.vsa");
  const std::vector<std::string> args{"in/*", "out", "100"};
  const RunOutcome run = folder_.Run(args);
  EXPECT_EQ(Batch(run, args), AnalysingLines("a.wav") + ProgressTexts(1, 0) +
                                  Line("Can't create out/a.vsa: Is a directory") +
                                  AnalysingLines("b.wav") + ProgressTexts(1, 0) +
                                  ResultBlock("out/b.vsa", kSilent) + CountLines(1));
  EXPECT_EQ(Log(run), MaskedEntry("in/b.wav", ResultBlock("out/b.vsa", kSilent)));
}

TEST_F(Safety, ACopyCutShortIsToldAndRemoved) {
  const std::string big = Tone(FramesBytes(3), 10);
  folder_.Write("in/big.wav", big);
  folder_.Write("in/small.wav", Silence(16000));
  const std::vector<std::string> args{"in/*", "out", "100"};
  // The limit is 20000 bytes per file. big.wav is 32768 + 2 * 4096 = 40960 bytes, shown as 40 K,
  // so its copy hits the limit; small.wav's 16000 bytes, 15 K, fit under it.
  const RunOutcome run = folder_.Run(args, "", {20000, false});
  EXPECT_EQ(Batch(run, args), AnalysingLines("big.wav") + ProgressTexts(3, 40) +
                                  Line("Can't write out/big.vsa: File too large") +
                                  AnalysingLines("small.wav") + ProgressTexts(1, 15) +
                                  ResultBlock("out/small.vsa", kSilent) + CountLines(1));
  EXPECT_FALSE(folder_.Exists("out/big.vsa"));
  EXPECT_EQ(folder_.Read("in/big.wav"), big);
  EXPECT_EQ(folder_.Read("out/small.vsa"), Silence(16000));
  EXPECT_EQ(Log(run), MaskedEntry("in/small.wav", ResultBlock("out/small.vsa", kSilent)));
}

// A log that fails is told once, with the reason of its first failure,
// however many entries follow; copies and the count line are as ever.
enum class LogFault { kLogIsADirectory, kFolderNotWritable, kEntryTooLarge };
struct LogFailure {
  const char* label;
  LogFault fault;
  const char* told;
  bool at_start;  // told at start-up, else after the first file's block
};
void PrintTo(const LogFailure& c, std::ostream* out) { *out << c.label; }

const LogFailure kLogFailures[] = {
    {"LogIsADirectory", LogFault::kLogIsADirectory, "Can't create log ./zolva-log.txt: Is a directory", true},
    {"FolderNotWritable", LogFault::kFolderNotWritable,
     "Can't create log ./zolva-log.txt: Permission denied", true},
    {"EntryTooLarge", LogFault::kEntryTooLarge, "Can't write log ./zolva-log.txt: File too large", false},
};

// Safety is already a gtest fixture, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class LogFails : public Safety, public ::testing::WithParamInterface<LogFailure> {};

TEST_P(LogFails, IsToldOnceAndTheRunGoesOn) {
  const LogFailure& c = GetParam();
  folder_.Write("in/a.wav", Silence(100));
  folder_.Write("in/b.wav", Silence(100));
  // Longer than the 20000-byte limit set below, so the log cannot grow by even one byte, while the
  // 100-byte copies stay well under the limit.
  const std::string earlier(30000, 'e');
  RunLimits limits;
  if (c.fault == LogFault::kLogIsADirectory) folder_.MakeDir("zolva-log.txt");
  if (c.fault == LogFault::kEntryTooLarge) {
    folder_.Write("zolva-log.txt", earlier);
    limits.file_size_limit = 20000;
  }
  // The folder loses its write bit after the inputs are written, and gets it back once the run is
  // over. The out folder keeps its own bits, so the copies can still be made.
  if (c.fault == LogFault::kFolderNotWritable) {
    if (!folder_.OpenToEveryone()) GTEST_SKIP() << "no unprivileged user can run the program here";
    ::chmod(folder_.path().c_str(), 0555);
    limits.as_nobody = true;
  }
  const std::vector<std::string> args{"in/*", "out", "100"};
  const RunOutcome run = folder_.Run(args, "", limits);
  ::chmod(folder_.path().c_str(), 0755);

  const std::string told = Line(c.told);
  // The message stands either before the first file or after a.wav's block, and not again after
  // b.wav's, although b.wav's entry cannot be written either.
  EXPECT_EQ(Batch(run, args), (c.at_start ? told : "") + AnalysingLines("a.wav") + ProgressTexts(1, 0) +
                                  ResultBlock("out/a.vsa", kSilent) + (c.at_start ? "" : told) +
                                  AnalysingLines("b.wav") + ProgressTexts(1, 0) +
                                  ResultBlock("out/b.vsa", kSilent) + CountLines(2));
  EXPECT_EQ(folder_.Read("out/a.vsa"), Silence(100));
  EXPECT_EQ(folder_.Read("out/b.vsa"), Silence(100));
  if (c.fault == LogFault::kEntryTooLarge) {
    EXPECT_EQ(folder_.Read("zolva-log.txt"), earlier);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, LogFails, ::testing::ValuesIn(kLogFailures),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Safety, LongPathsAreUsedWhole) {
  const std::string in_dir = "in/" + std::string(200, 'd');
  const std::string out_dir = "out/" + std::string(200, 'o');
  // Each single name stays below the usual limit of 255 bytes, but the input path is 3 + 200 + 1 +
  // 124 = 328 characters and the copy's 329, so a 255-character path buffer would cut them.
  const std::string name = std::string(120, 'n');
  folder_.MakeDir(in_dir);
  folder_.MakeDir(out_dir);
  folder_.Write(in_dir + "/" + name + ".wav", Silence(100));
  const std::vector<std::string> args{in_dir + "/*.wav", out_dir, "100"};
  const RunOutcome run = folder_.Run(args);
  const std::string out_path = out_dir + "/" + name + ".vsa";
  EXPECT_EQ(Batch(run, args), AnalysingLines(name + ".wav") + ProgressTexts(1, 0) +
                                  ResultBlock(out_path, kSilent) + CountLines(1));
  EXPECT_EQ(folder_.Read(out_path), Silence(100));
  EXPECT_EQ(Log(run), MaskedEntry(in_dir + "/" + name + ".wav", ResultBlock(out_path, kSilent)));
}

TEST_F(Safety, ControlCharactersInNamesAreShownAsQuestionMarks) {
  // Real CR, LF and ESC bytes: unmasked they would break the line and clear a terminal's screen.
  const std::string name = "a\r\nb\x1b[2J";
  folder_.Write("in/" + name + ".wav", Silence(100));
  const std::vector<std::string> args{"in/*", "out", "100"};
  const RunOutcome run = folder_.Run(args);
  EXPECT_EQ(Batch(run, args), AnalysingLines("a??b?[2J.wav") + ProgressTexts(1, 0) +
                                  ResultBlock("out/a??b?[2J.vsa", kSilent) + CountLines(1));
  // Masking is for display: the copy on disk keeps the raw bytes of the input's name.
  EXPECT_EQ(folder_.Read("out/" + name + ".vsa"), Silence(100));
  EXPECT_EQ(Log(run), MaskedEntry("in/a??b?[2J.wav", ResultBlock("out/a??b?[2J.vsa", kSilent)));
}

// Inputs whose names agree up to their first full stop share a copy name:
// the first in byte order writes it, the later ones are skipped, so no copy
// made in a run is lost in that run.
TEST_F(Safety, ACopyNameWrittenEarlierInTheRunIsSkipped) {
  const std::string first = Tone(FramesBytes(1), 10);
  // The three names share interview before their first full stop, so all map to interview.vsa.
  // Digits sort before letters, which puts 05 first, then 06, then interview.wav.
  folder_.Write("in/interview.2024-01-05.wav", first);
  folder_.Write("in/interview.2024-01-06.wav", Silence(300));
  folder_.Write("in/interview.wav", Silence(200));
  folder_.Write("out/interview.vsa", "a copy of an earlier run");
  const std::vector<std::string> args{"in/*", "out", "100"};
  const RunOutcome run = folder_.Run(args);

  const std::string written = ": its marked copy out/interview.vsa was already written for "
                              "in/interview.2024-01-05.wav.";
  EXPECT_EQ(Batch(run, args), AnalysingLines("interview.2024-01-05.wav") + ProgressTexts(1, 32) +
                                  ResultBlock("out/interview.vsa", kTenHz) + Line("") +
                                  Line("Skipped in/interview.2024-01-06.wav" + written) +
                                  Line("") + Line("Skipped in/interview.wav" + written) +
                                  CountLines(1));
  // The three inputs have 32768, 300 and 200 bytes, so the length tells whose copy it is.
  EXPECT_EQ(folder_.Read("out/interview.vsa").size(), first.size());  // the first input's copy
  EXPECT_EQ(Log(run), MaskedEntry("in/interview.2024-01-05.wav",
                                  ResultBlock("out/interview.vsa", kTenHz)));

  // The next run replaces this run's copy as it replaced the earlier one.
  ASSERT_EQ(::unlink((folder_ / "in/interview.2024-01-05.wav").c_str()), 0);
  // With the 05 file gone, the 06 file comes first and is analysed although interview.vsa exists:
  // what an earlier run wrote must not count as written in this one.
  const RunOutcome next = folder_.Run(args);
  EXPECT_EQ(Batch(next, args),
            AnalysingLines("interview.2024-01-06.wav") + ProgressTexts(1, 0) +
                ResultBlock("out/interview.vsa", kSilent) + Line("") +
                Line("Skipped in/interview.wav: its marked copy out/interview.vsa was already "
                     "written for in/interview.2024-01-06.wav.") +
                CountLines(1));
  EXPECT_EQ(folder_.Read("out/interview.vsa"), Silence(300));
}

// A copy that could not be written holds no earlier analysis: the next input
// of that copy name is analysed.
TEST_F(Safety, ACopyThatFailedDoesNotSkipTheNextOfItsName) {
  folder_.MakeDir("out/take.vsa");  // a directory refuses the copy's name
  folder_.Write("in/take.1.wav", Silence(100));
  folder_.Write("in/take.2.wav", Silence(200));
  const std::vector<std::string> args{"in/*", "out", "100"};
  const RunOutcome run = folder_.Run(args);
  // take.2.wav meets the same directory, so the test asks just that it was analysed and not
  // skipped because of take.1.wav.
  EXPECT_EQ(run.console.find("Skipped"), std::string::npos);
  EXPECT_NE(run.console.find("Analysing: take.2.wav"), std::string::npos);
}

}  // namespace
}  // namespace analyser_e2e
