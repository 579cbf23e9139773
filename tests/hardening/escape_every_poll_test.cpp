// ESC at every poll of a batch of two files of two frames each, typed ahead
// through standard input: what the folder holds afterwards, file by file.
// Per file the polls are: before it, after each of two pass-1 frames, after
// the statistics, after each of two pass-2 blocks. A thirteenth key is never
// read: that batch ends whole. A copy stands whole or not at all, and no
// temporary file stays behind.

#include <gtest/gtest.h>

#include <string>

#include "tests/hardening/tree_snapshot.h"
#include "tests/zolvex/analyser_run.h"
#include "tests/zolvex/expected_console.h"
#include "tests/zolvex/recordings.h"
#include "tests/zolvex/two_file_batch.h"

namespace hardening {
namespace {

using namespace analyser_e2e;

constexpr size_t kPollsPerFile = 6;
const char kOlderCopy[] = "b's copy of an earlier run";
const Figures kTenHz{"12.0 Hz", "10.0 Hz", "10.0 Hz", "10.0 Hz"};
const Figures kNineHz{"12.0 Hz", "9.0 Hz", "9.0 Hz", "9.0 Hz"};

class EscapeAtPoll : public ::testing::TestWithParam<size_t> {};

TEST_P(EscapeAtPoll, LeavesExactlyWhatWasFinished) {
  const size_t poll = GetParam();
  AnalyserFolder folder(kZolvex);
  const TwoFileBatch batch = LayOutTwoFileBatch(folder, kOlderCopy);
  const std::string &a = batch.a, &b = batch.b;
  Tree expected = SnapshotOf(folder.path());

  const RunOutcome run = folder.Run(kTwoFileBatchArgs, EscapeAtPollKeys(poll));
  EXPECT_EQ(run.exit_code, 0);

  const std::string a_entry = MaskedEntry("in/a.wav", ResultBlock("out/a.vsa", kTenHz));
  const std::string b_entry = MaskedEntry("in/b.wav", ResultBlock("out/b.vsa", kNineHz));
  if (poll > kPollsPerFile) expected["out/a.vsa"] = FileOf(a);
  std::string log = poll > kPollsPerFile ? a_entry : "";
  if (poll > 2 * kPollsPerFile) {
    expected["out/b.vsa"] = FileOf(b);
    log += b_entry;
    EXPECT_NE(run.console.find(CountLines(2)), std::string::npos);
  }
  if (poll <= 2 * kPollsPerFile) {
    const std::string ending = kAbortText;
    ASSERT_GE(run.console.size(), ending.size());
    EXPECT_EQ(run.console.substr(run.console.size() - ending.size()), ending);
  }
  expected["zolva-log.txt"] = FileOf(log);
  Tree after = SnapshotOf(folder.path());
  after["zolva-log.txt"] = FileOf(MaskClock(folder.Read("zolva-log.txt"), run.started, run.ended));
  EXPECT_EQ(after, expected);
}

INSTANTIATE_TEST_SUITE_P(EveryPoll, EscapeAtPoll, ::testing::Range<size_t>(1, 2 * kPollsPerFile + 2),
                         [](const auto& info) { return "Poll" + std::to_string(info.param); });

}  // namespace
}  // namespace hardening
