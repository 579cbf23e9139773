/*
 * Tests the run log on real files in a temporary folder: where a leftover end-of-file mark is cut
 * off, that entries are appended whole even by several processes, and which failures are told.
 * EndOfFileCut is tried alone; the other tests go through the fixture, whose Put and Get set and
 * read the raw bytes. The order of calls matters in the failure tests, since one told failure
 * silences later ones on the same log.
 */
#include "zolvex/log_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/file_queries.h"

namespace zolvex {
namespace {

TEST(EndOfFileCut, CutsAtTheFirstMarkAmongTheLastBytes) {
  EXPECT_EQ(EndOfFileCut(0, ""), std::nullopt);
  EXPECT_EQ(EndOfFileCut(72, "no mark here\r\n"), std::nullopt);
  EXPECT_EQ(EndOfFileCut(0, "\x1a"), 0u);
  // The first argument is the file offset of the tail: six bytes of text precede the first mark,
  // so the cut is 1000 + 6 = 1006, and later marks make no difference.
  EXPECT_EQ(EndOfFileCut(1000, "text\r\n\x1a\x1a more \x1a"), 1006u);
}

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/log_file_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    log_.path = dir_ + "/zolva-log.txt";
  }
  void TearDown() override {
    unlink(log_.path.c_str());
    rmdir(dir_.c_str());
  }
  void Put(const std::string& bytes) { std::ofstream(log_.path, std::ios::binary) << bytes; }
  std::string Get() {
    std::ifstream in(log_.path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::string dir_;
  RunLog log_;
};

TEST_F(LogFileTest, CreatesAMissingLogEmptyAndLeavesAnExistingOneAlone) {
  CreateLogIfMissing(log_);
  ASSERT_TRUE(platform::OrdinaryFileExists(log_.path));
  EXPECT_EQ(Get(), "");
  Put("earlier runs\r\n");
  CreateLogIfMissing(log_);
  EXPECT_EQ(Get(), "earlier runs\r\n");
}

TEST_F(LogFileTest, AppendsAfterTheLastByte) {
  Put("old\r\n");
  AppendToLog(log_, "\r\nnew\r\n");
  AppendToLog(log_, "\r\nnewer\r\n");
  EXPECT_EQ(Get(), "old\r\n\r\nnew\r\n\r\nnewer\r\n");
}

TEST_F(LogFileTest, DropsAnEndOfFileMarkOnlyWithinTheLast128Bytes) {
  const std::string body(200, 'x');
  // From the first mark on there are 1 + 122 + 1 + 3 + 1 = 128 bytes, so that mark is the earliest
  // one still looked at, and the cut falls right after the 200 bytes of body.
  Put(body + "\x1a" + std::string(127 - 5, 'y') + "\x1a" + "zzz\x1a");
  AppendToLog(log_, "entry");
  EXPECT_EQ(Get(), body + "entry");

  // Here 128 bytes follow the mark, putting it one byte too far back; it stays and the entry goes
  // after the last byte.
  const std::string far_mark = "a\x1a" + std::string(128, 'b');
  Put(far_mark);
  AppendToLog(log_, "entry");
  EXPECT_EQ(Get(), far_mark + "entry");

  Put("\x1a");
  AppendToLog(log_, "entry");
  EXPECT_EQ(Get(), "entry");
}

// Runs writing at the same time: every entry stands whole, none interleaved.
TEST_F(LogFileTest, EntriesOfConcurrentRunsNeverInterleave) {
  CreateLogIfMissing(log_);
  constexpr int kRuns = 4, kEntries = 200;
  auto entry_of = [](int run) {
    std::string entry = "\r\n";
    for (int line = 0; line < 7; ++line) entry += std::string(40, char('a' + run)) + "\r\n";
    return entry;
  };
  std::vector<pid_t> runs;
  for (int run = 0; run < kRuns; ++run) {
    const pid_t child = fork();
    if (child == 0) {
      for (int i = 0; i < kEntries; ++i) AppendToLog(log_, entry_of(run));
      // _exit leaves the child without running the test program's exit handlers or flushing its
      // copied buffers a second time.
      _exit(0);
    }
    runs.push_back(child);
  }
  for (pid_t child : runs) waitpid(child, nullptr, 0);

  const std::string log = Get();
  const size_t size = entry_of(0).size();
  // Each entry is 2 + 7 * 42 = 296 bytes, so 800 entries make 236800; a shorter log means an entry
  // was lost or overwritten.
  ASSERT_EQ(log.size(), size * kRuns * kEntries);
  for (size_t at = 0; at < log.size(); at += size) {
    const std::string entry = log.substr(at, size);
    // entry[2] is the first byte after the leading CR LF, the writer's letter, and the whole slice
    // must be that writer's entry.
    ASSERT_EQ(entry, entry_of(entry[2] - 'a')) << "at byte " << at;
  }
}

TEST_F(LogFileTest, NeverCreatesTheLogWhenAppending) {
  AppendToLog(log_, "entry");
  EXPECT_FALSE(platform::OrdinaryFileExists(log_.path));
}

// The first failure is told with its own reason; later entries are still
// tried, and neither their success nor their failure is told.
TEST_F(LogFileTest, TellsTheFirstFailureOnlyAndTriesEveryEntry) {
  ::testing::internal::CaptureStdout();
  AppendToLog(log_, "lost");
  Put("");
  AppendToLog(log_, "kept");
  const std::string kept = Get();
  unlink(log_.path.c_str());
  AppendToLog(log_, "lost too");
  const std::string told = ::testing::internal::GetCapturedStdout();

  EXPECT_EQ(kept, "kept");
  EXPECT_EQ(told, "Can't write log " + log_.path + ": No such file or directory\r\n");
}

TEST_F(LogFileTest, ALogThatCannotBeCreatedIsToldThenEntriesFailSilently) {
  RunLog elsewhere{dir_ + "/missing/zolva-log.txt"};
  ::testing::internal::CaptureStdout();
  CreateLogIfMissing(elsewhere);
  AppendToLog(elsewhere, "entry");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "Can't create log " + elsewhere.path + ": No such file or directory\r\n");
}

}  // namespace
}  // namespace zolvex
