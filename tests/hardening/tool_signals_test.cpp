// The track tool and the converter ended by a signal in the middle of
// writing a file: the file under its temporary name goes with them, the
// signal still ends them, and nothing stands under the file's own name.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/analysis/test_signal.h"
#include "tests/analysis/wave_bytes.h"
#include "tests/hardening/copy_pipe.h"
#include "tests/kalimbo/program_run.h"
#include "tests/platform/temp_directory.h"

namespace hardening {
namespace {

struct ToolCase {
  const char* label;
  const char* program;
  const char* output;  // what the tool writes first for in/a.wav
  int signal_number;
};

const ToolCase kCases[] = {
    {"TrackInterrupted", ZOLVEXTRACK_PATH, "a.wav.track.csv", SIGINT},
    {"TrackTerminated", ZOLVEXTRACK_PATH, "a.wav.track.csv", SIGTERM},
    {"TrackHungUp", ZOLVEXTRACK_PATH, "a.wav.track.csv", SIGHUP},
    {"PrepInterrupted", ZOLVEXPREP_PATH, "a.wav", SIGINT},
    {"PrepTerminated", ZOLVEXPREP_PATH, "a.wav", SIGTERM},
};

class ToolSignals : public ::testing::TestWithParam<ToolCase> {};

TEST_P(ToolSignals, TakeTheUnfinishedFileWithThem) {
  const ToolCase& c = GetParam();
  TempDirectory dir;
  ASSERT_TRUE(std::filesystem::create_directory(dir / "in") && std::filesystem::create_directory(dir / "out"));
  // Two thousand frames: far more of a table, and of a recording, than the
  // two pages the pipe below takes in before the signal.
  const std::string samples = analysis::NoiseBytes(32768 + 1999 * 4096, 5);
  dir.Write("in/a.wav", analysis::Wave(analysis::FormatBody(1, 1, 11025, 16), samples));
  // The temporary file is a FIFO read one page at a time: the tool waits
  // inside its write until the signal comes.
  CopyPipe pipe(dir / ("out/." + std::string(c.output) + ".part"));
  kalimbo::ProgramRun run(c.program, {"-o", dir / "out", dir / "in/a.wav"});
  ASSERT_TRUE(pipe.ReadAtLeast(1));
  run.Signal(c.signal_number);
  const kalimbo::ProgramResult result = run.Finish();

  EXPECT_EQ(result.end_signal, c.signal_number);
  EXPECT_EQ(FileNamesIn(dir / "out"), std::set<std::string>{}) << "the unfinished file is removed, no other is made";
}

INSTANTIATE_TEST_SUITE_P(Table, ToolSignals, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Files side by side: each thread's file under its temporary name goes.
TEST(ToolSignals, TakeEveryThreadsUnfinishedFileWithThem) {
  TempDirectory dir;
  ASSERT_TRUE(std::filesystem::create_directory(dir / "in") && std::filesystem::create_directory(dir / "out"));
  const std::string samples = analysis::NoiseBytes(32768 + 1999 * 4096, 6);
  std::vector<std::unique_ptr<CopyPipe>> pipes;
  for (const char* name : {"a.wav", "b.wav"}) {
    dir.Write("in/" + std::string(name), analysis::Wave(analysis::FormatBody(1, 1, 11025, 16), samples));
    pipes.push_back(std::make_unique<CopyPipe>(dir / ("out/." + std::string(name) + ".track.csv.part")));
  }
  kalimbo::ProgramRun run(ZOLVEXTRACK_PATH, {"-j", "2", "-o", dir / "out", dir / "in/a.wav", dir / "in/b.wav"});
  for (const auto& pipe : pipes) ASSERT_TRUE(pipe->ReadAtLeast(1));
  run.Signal(SIGTERM);
  const kalimbo::ProgramResult result = run.Finish();

  EXPECT_EQ(result.end_signal, SIGTERM);
  EXPECT_EQ(FileNamesIn(dir / "out"), std::set<std::string>{}) << "both unfinished files are removed";
}

}  // namespace
}  // namespace hardening
