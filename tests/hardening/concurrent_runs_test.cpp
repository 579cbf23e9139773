// Eight batches at once, one program started eight times by the same path,
// each with its own inputs and output folder, all appending to the one log:
// every entry stands whole, and every input's entry is there exactly once.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/hardening/log_entries.h"
#include "tests/zolvex/analyser_run.h"
#include "tests/zolvex/recordings.h"

namespace hardening {
namespace {

using namespace analyser_e2e;

constexpr int kRuns = 8, kFilesPerRun = 5;

TEST(ConcurrentRuns, EightBatchesOnOneLogLoseAndInterleaveNothing) {
  AnalyserFolder folder(kZolvex);
  // An older log whose end-of-file mark the first entry of every run drops.
  const std::string earlier = "\r\nentries of an older program\r\n";
  folder.Write("zolva-log.txt", earlier + "\x1a");
  std::map<std::string, int> expected;  // "File In" -> times
  for (int run = 0; run < kRuns; ++run) {
    const std::string in = "in" + std::to_string(run), out = "out" + std::to_string(run);
    folder.MakeDir(in);
    folder.MakeDir(out);
    for (int file = 0; file < kFilesPerRun; ++file) {
      const std::string name = in + "/f" + std::to_string(file) + ".wav";
      folder.Write(name, Silence(static_cast<size_t>(100 * file)));
      expected[name] = 1;
    }
  }
  std::vector<AnalyserRun> runs;
  for (int run = 0; run < kRuns; ++run)
    runs.push_back(folder.Start({"in" + std::to_string(run) + "/*", "out" + std::to_string(run), "100"}));
  for (AnalyserRun& run : runs) EXPECT_EQ(run.Finish().exit_code, 0);

  const std::string log = folder.Read("zolva-log.txt");
  ASSERT_EQ(log.compare(0, earlier.size(), earlier), 0) << log.substr(0, 200);
  const LogReading reading = ReadEntries(log.substr(earlier.size()));
  EXPECT_EQ(reading.problem, "");
  std::map<std::string, int> found;
  for (const LogEntry& entry : reading.entries) {
    ++found[entry.file_in];
    const std::string run = entry.file_in.substr(2, entry.file_in.find('/') - 2);
    EXPECT_EQ(entry.file_out, "out" + run + entry.file_in.substr(entry.file_in.find('/'), 3) + ".vsa");
  }
  EXPECT_EQ(found, expected);
  for (int run = 0; run < kRuns; ++run)
    for (int file = 0; file < kFilesPerRun; ++file) {
      const std::string copy = "out" + std::to_string(run) + "/f" + std::to_string(file) + ".vsa";
      EXPECT_EQ(folder.Read(copy), Silence(static_cast<size_t>(100 * file))) << copy;
    }
}

}  // namespace
}  // namespace hardening
