// ESC at every poll of a batch of two files of two frames each, typed ahead
// through standard input: what the folder holds afterwards, file by file.
// Per file the polls are: before it, after each of two pass-1 frames, after
// the statistics, after each of two pass-2 blocks. A thirteenth key is never
// read: that batch ends whole.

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
constexpr size_t kHead = 14336, kBlock = 4096;
const char kOlderCopy[] = "b's copy of an earlier run";
const Figures kTenHz{"12.0 Hz", "10.0 Hz", "10.0 Hz", "10.0 Hz"};
const Figures kNineHz{"12.0 Hz", "9.0 Hz", "9.0 Hz", "9.0 Hz"};

// What the copy of a file holds after ESC at poll `k` of that file (1 to 6),
// or nullptr when it has none yet: pass 2 writes the head, then one block per poll.
const std::string* CopyAfterPoll(size_t k, const std::string& input, std::string& part) {
  if (k <= 4) return nullptr;
  part = input.substr(0, kHead + (k - 4) * kBlock);
  return &part;
}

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
  std::string part;
  if (poll > kPollsPerFile) {
    expected["out/a.vsa"] = FileOf(a);
  } else if (const std::string* copy = CopyAfterPoll(poll, a, part)) {
    expected["out/a.vsa"] = FileOf(*copy);
  }
  std::string log = poll > kPollsPerFile ? a_entry : "";
  if (poll > 2 * kPollsPerFile) {
    expected["out/b.vsa"] = FileOf(b);
    log += b_entry;
    EXPECT_NE(run.console.find(CountLines(2)), std::string::npos);
  } else if (poll > kPollsPerFile) {
    if (const std::string* copy = CopyAfterPoll(poll - kPollsPerFile, b, part))
      expected["out/b.vsa"] = FileOf(*copy);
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
