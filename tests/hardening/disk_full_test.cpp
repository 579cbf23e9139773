// A disk that fills, or a file-size limit reached, while a marked copy or a
// log entry is written: the file is told, nothing partial stays behind, an
// older copy of that name is kept and the batch goes on. The full disk is a
// small tmpfs of the test's own.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/hardening/small_disk.h"
#include "tests/hardening/tree_snapshot.h"
#include "tests/zolvex/analyser_run.h"
#include "tests/zolvex/expected_console.h"
#include "tests/zolvex/recordings.h"

namespace hardening {
namespace {

using namespace analyser_e2e;

enum class Limit { kFullDisk, kFileSizeLimit };

struct DiskFault {
  const char* label;
  Limit limit;
};
void PrintTo(const DiskFault& c, std::ostream* out) { *out << c.label; }
const DiskFault kFaults[] = {{"FullDisk", Limit::kFullDisk}, {"FileSizeLimit", Limit::kFileSizeLimit}};

const char* Reason(Limit limit) {
  return limit == Limit::kFullDisk ? "No space left on device" : "File too large";
}

const Figures kSilent{"10.0 Hz", "8.0 Hz", "8.0 Hz", "8.0 Hz"};
constexpr size_t kPage = 4096;

class DiskFills : public ::testing::TestWithParam<DiskFault> {
 protected:
  DiskFills() {
    folder_.MakeDir("in");
    folder_.MakeDir("out");
  }
  // With a full disk, `mount_point` becomes a tmpfs of `bytes`; with a limit,
  // the run may write files of `bytes` at most.
  RunLimits Fill(const std::string& mount_point, size_t bytes) {
    if (GetParam().limit == Limit::kFileSizeLimit) return {bytes, false};
    disk_ = std::make_unique<SmallDisk>(folder_ / mount_point, bytes);
    if (!disk_->Problem().empty()) skip_ = disk_->Problem();
    return {};
  }
  // Everything but the log, before the run; the log is compared by itself.
  Tree Contents() const {
    Tree tree = SnapshotOf(folder_.path());
    tree.erase("zolva-log.txt");
    return tree;
  }

  AnalyserFolder folder_{kZolvex};
  std::unique_ptr<SmallDisk> disk_;  // unmounted before the folder goes
  std::string skip_;
};

TEST_P(DiskFills, DuringACopyWhichIsRemovedAndTheBatchGoesOn) {
  const std::string big = Tone(FramesBytes(3), 10), small = Silence(16000);
  folder_.Write("in/big.wav", big);
  folder_.Write("in/small.wav", small);
  // Room for the older copy (a page) and the small copy (four), not for the big one (ten).
  const RunLimits limits = Fill("out", 8 * kPage);
  if (!skip_.empty()) GTEST_SKIP() << skip_;
  folder_.Write("out/big.vsa", "big's copy of an earlier run");
  Tree expected = Contents();
  const std::vector<std::string> args{"in/*", "out", "100"};
  const RunOutcome run = folder_.Run(args, "", limits);

  EXPECT_EQ(BatchConsole(kZolvex, run, args),
            AnalysingLines("big.wav") + ProgressTexts(3, 40) +
                Line(std::string("Can't write out/big.vsa: ") + Reason(GetParam().limit)) +
                AnalysingLines("small.wav") + ProgressTexts(1, 15) +
                ResultBlock("out/small.vsa", kSilent) + CountLines(1));
  expected["out/small.vsa"] = FileOf(small);
  EXPECT_EQ(Contents(), expected);
  EXPECT_EQ(MaskClock(folder_.Read("zolva-log.txt"), run.started, run.ended),
            MaskedEntry("in/small.wav", ResultBlock("out/small.vsa", kSilent)));
}

TEST_P(DiskFills, DuringALogEntryWhichLeavesTheLogAsItWas) {
  folder_.Write("in/a.wav", Silence(100));
  // The log's last page has room for the start of an entry only.
  const size_t room = 100;
  const RunLimits limits = Fill("disk", 2 * kPage);
  if (!skip_.empty()) GTEST_SKIP() << skip_;
  const std::string log_path = GetParam().limit == Limit::kFullDisk ? "disk/zolva-log.txt" : "zolva-log.txt";
  const std::string earlier(2 * kPage - room, 'e');
  folder_.Write(log_path, earlier);
  if (log_path != "zolva-log.txt") std::filesystem::create_symlink(log_path, folder_ / "zolva-log.txt");
  Tree expected = Contents();
  const std::vector<std::string> args{"in/a.wav", "out", "100"};
  const RunOutcome run = folder_.Run(args, "", limits);

  EXPECT_EQ(BatchConsole(kZolvex, run, args),
            AnalysingLines("a.wav") + ProgressTexts(1, 0) + ResultBlock("out/a.vsa", kSilent) +
                Line(std::string("Can't write log ./zolva-log.txt: ") + Reason(GetParam().limit)) +
                CountLines(1));
  EXPECT_EQ(folder_.Read(log_path).size(), earlier.size());
  EXPECT_TRUE(folder_.Read(log_path) == earlier);
  expected["out/a.vsa"] = FileOf(Silence(100));
  expected.erase(log_path);
  Tree after = Contents();
  after.erase(log_path);
  EXPECT_EQ(after, expected);
}

INSTANTIATE_TEST_SUITE_P(Table, DiskFills, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace hardening
