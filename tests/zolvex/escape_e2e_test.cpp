// ESC at each kind of poll point, typed ahead as k-1 other keys and then ESC.

#include <gtest/gtest.h>

#include <string>

#include "tests/zolvex/analyser_run.h"
#include "tests/zolvex/build_cases.h"
#include "tests/zolvex/expected_console.h"
#include "tests/zolvex/recordings.h"
#include "tests/zolvex/two_file_batch.h"

namespace analyser_e2e {
namespace {

const char kOlder[] = "an older copy";

struct Abort {
  const char* label;
  size_t poll;               // 1 = the first poll of the batch
  const char* console_tail;  // what stands last on the console
  bool a_copied;             // a's copy whole, else none at all
  size_t log_entries;
};

// Two inputs of two frames each: per file one poll before it, two in pass 1,
// one after the statistics and two in pass 2. A copy takes its name only once
// whole, so b's older copy stays whatever the poll.
const char kFirstProgress[] = "   12 of 36 K... ";
const char kBothProgress[] =
    "   12 of 36 K... \b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b   16 of 36 K... ";

const Abort kAborts[] = {
    {"BeforeTheFirstFile", 1, "\r\nAnalysing: a.wav\r\n\r\n", false, 0},
    {"DuringPass1", 2, kFirstProgress, false, 0},
    {"AfterTheStatistics", 4, kBothProgress, false, 0},
    {"DuringPass2", 5, kBothProgress, false, 0},
    {"AfterTheLastBlock", 6, kBothProgress, false, 0},
    {"BeforeTheSecondFile", 7, "\r\nAnalysing: b.wav\r\n\r\n", true, 1},
    {"DuringPass1OfTheSecond", 8, kFirstProgress, true, 1},
    {"AfterTheStatisticsOfTheSecond", 10, kBothProgress, true, 1},
    {"DuringPass2OfTheSecond", 11, kBothProgress, true, 1},
};

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class EscapeAbort : public ::testing::TestWithParam<OnBuild<Abort>> {};

TEST_P(EscapeAbort, KeepsExactlyWhatWasFinished) {
  const Abort& abort = GetParam().item;
  AnalyserFolder folder(*GetParam().build);
  const TwoFileBatch batch = LayOutTwoFileBatch(folder, kOlder);
  const std::string& a = batch.a;

  const RunOutcome run = folder.Run(kTwoFileBatchArgs, EscapeAtPollKeys(abort.poll));

  EXPECT_EQ(run.exit_code, 0);
  const std::string ending = abort.console_tail + std::string(kAbortText);
  ASSERT_GE(run.console.size(), ending.size());
  EXPECT_EQ(run.console.substr(run.console.size() - ending.size()), ending);
  EXPECT_EQ(Count(run.console, "Analysing: "), abort.log_entries + 1);
  EXPECT_EQ(Count(run.console, "files analysed."), 0u);

  if (abort.a_copied)
    EXPECT_TRUE(folder.Read("out/a.vsa") == a);
  else
    EXPECT_FALSE(folder.Exists("out/a.vsa"));
  EXPECT_EQ(folder.Read("out/b.vsa"), kOlder);
  EXPECT_FALSE(folder.Exists("out/.a.vsa.part"));
  EXPECT_FALSE(folder.Exists("out/.b.vsa.part"));

  ASSERT_TRUE(folder.Exists("zolva-log.txt"));  // created empty at start-up, never truncated
  const std::string log = folder.Read("zolva-log.txt");
  EXPECT_EQ(Count(log, "Date  M/D/Y Hr.Min  = "), abort.log_entries);
  EXPECT_EQ(Count(log, "File In             = in/a.wav\r\n"), abort.log_entries);
}

INSTANTIATE_TEST_SUITE_P(Table, EscapeAbort, ::testing::ValuesIn(OnBothBuilds(kAborts)),
                         NameOfCase());

// ESC early in a long pass 1, while the frames after it are still being
// analysed on other threads: the run ends as any abort does, not in a crash.
struct LongFile {
  const char* label;
};
const LongFile kLongFile[] = {{"EscapeWhileFramesAreInFlight"}};

class EscapeInALongPass1 : public ::testing::TestWithParam<OnBuild<LongFile>> {};

TEST_P(EscapeInALongPass1, EndsLikeAnyAbort) {
  AnalyserFolder folder(*GetParam().build);
  folder.MakeDir("in");
  folder.MakeDir("out");
  folder.Write("in/long.wav", Tone(FramesBytes(200), 10));
  const RunOutcome run = folder.Run({"in/*", "out", "120"}, "x\x1b");
  EXPECT_EQ(run.end_signal, 0);
  EXPECT_EQ(run.exit_code, 0);
  const std::string ending = kAbortText;
  ASSERT_GE(run.console.size(), ending.size());
  EXPECT_EQ(run.console.substr(run.console.size() - ending.size()), ending);
  EXPECT_FALSE(folder.Exists("out/long.vsa"));
}

INSTANTIATE_TEST_SUITE_P(Table, EscapeInALongPass1, ::testing::ValuesIn(OnBothBuilds(kLongFile)),
                         NameOfCase());

}  // namespace
}  // namespace analyser_e2e
