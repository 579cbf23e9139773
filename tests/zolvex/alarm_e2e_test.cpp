// The three beeps: BEL and the pauses of each beep on a terminal; with the
// console redirected nobody hears them, so neither. The pauses are counted
// by tracing the program's system calls, never by the clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/pseudo_terminal.h"
#include "tests/zolvex/analyser_run.h"
#include "tests/zolvex/expected_console.h"
#include "tests/zolvex/recordings.h"

namespace analyser_e2e {
namespace {

struct Alarm {
  const char* label;
  bool on_terminal;
  const char* keys;  // what is typed ahead through a redirected keyboard
  size_t bells;
  size_t pauses;  // 100 ms each: tone and silence of every beep
};
void PrintTo(const Alarm& c, std::ostream* out) { *out << c.label; }

const Alarm kAlarms[] = {
    {"EndOfBatchRedirected", false, "", 0, 0},
    {"EscapeRedirected", false, "\x1b", 0, 0},
    {"EndOfBatchOnATerminal", true, "", 3, 6},
};

const char kTrace[] = "sleeps.trace";

bool CanTrace() { return std::system("strace -qq -o /dev/null true >/dev/null 2>&1") == 0; }

// The sleeps of the program and all its threads, one traced call per line.
// LeakSanitizer cannot work in a process that is already traced.
const std::vector<std::string> kTracingSleeps{
    "strace", "-f", "-qq", "-e", "trace=nanosleep,clock_nanosleep",
    "-E",     "ASAN_OPTIONS=detect_leaks=0", "-o", kTrace};

size_t PausesOf100Ms(const std::string& trace) {
  std::istringstream lines(trace);
  size_t pauses = 0;
  for (std::string line; std::getline(lines, line);) {
    // Threads ending with the process can leave a line "???() = ?" behind.
    if (line.find("nanosleep(") == std::string::npos) continue;
    EXPECT_NE(line.find("tv_nsec=100000000"), std::string::npos) << "an unexpected sleep: " << line;
    ++pauses;
  }
  return pauses;
}

class AlarmTest : public ::testing::TestWithParam<Alarm> {};

TEST_P(AlarmTest, SoundsAndPausesOnlyOnATerminal) {
  const Alarm& c = GetParam();
  if (!CanTrace()) GTEST_SKIP() << "strace cannot trace here";
  AnalyserFolder folder(kZolvex);
  folder.MakeDir("in");
  folder.MakeDir("out");
  folder.Write("in/a.wav", Silence(100));
  folder.LaunchThrough(kTracingSleeps);
  test_support::PseudoTerminal terminal;
  ASSERT_TRUE(terminal.IsOpen());

  const RunOutcome run =
      folder.Start({"in/*", "out", "100"}, c.keys, {}, c.on_terminal ? &terminal : nullptr)
          .Finish();

  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(static_cast<size_t>(std::count(run.console.begin(), run.console.end(), '\a')), c.bells);
  const std::string bells(c.bells, '\a');
  const std::string ending = *c.keys == '\x1b' ? bells + kAbortText : CountLines(1) + bells;
  ASSERT_GE(run.console.size(), ending.size());
  EXPECT_EQ(run.console.substr(run.console.size() - ending.size()), ending);
  ASSERT_TRUE(folder.Exists(kTrace));
  EXPECT_EQ(PausesOf100Ms(folder.Read(kTrace)), c.pauses);
}

INSTANTIATE_TEST_SUITE_P(Table, AlarmTest, ::testing::ValuesIn(kAlarms),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace analyser_e2e
