/*
 * Forks a child that starts replacing an existing file, writes part of the new one and then ends,
 * through EndProcess or by raising a signal on itself. The parent waits for it, checks how it
 * ended, and only then looks at the directory, which must hold the older file alone with its old
 * text. One table of ways out drives the single test body.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>
#include <set>
#include <string>

#include "platform/process.h"
#include "platform/whole_file.h"
#include "temp_directory.h"
#include "tests/zolvextrack/file_names.h"

namespace {

using platform::WholeFile;
using track_test::FileNames;

// The process ends while the file is half written: by its own end (as an
// ESC abort or a run-time error ends it) or by a signal asking it to end.
struct WayOut {
  const char* label;
  int signal_number;  // 0: EndProcess
};
void PrintTo(const WayOut& c, std::ostream* out) { *out << c.label; }
const WayOut kWaysOut[] = {
    {"EndProcess", 0}, {"Interrupt", SIGINT}, {"Terminate", SIGTERM}, {"Hangup", SIGHUP}, {"BrokenPipe", SIGPIPE},
};

class WholeFileEnded : public ::testing::TestWithParam<WayOut> {};

TEST_P(WholeFileEnded, LeavesTheOlderFileAndNothingUnfinished) {
  const WayOut& c = GetParam();
  TempDirectory dir;
  dir.Write("a.vsa", "older");
  const pid_t child = ::fork();
  if (child == 0) {
    const int nowhere = ::open("/dev/null", O_RDWR);
    ::dup2(nowhere, STDIN_FILENO);
    ::dup2(nowhere, STDOUT_FILENO);
    char name[] = "whole_file_test";
    char* argv[] = {name, nullptr};
    platform::StartProcess(1, argv);
    WholeFile file;
    // A failed setup leaves by _exit, so no destructor of the objects copied by fork runs in the
    // child; status 1 matches no expected ending.
    if (!file.Create(dir / "a.vsa") || !file.File().Write("part", 4)) ::_exit(1);
    if (c.signal_number == 0) platform::EndProcess(0);
    ::raise(c.signal_number);
    ::_exit(2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);

  // An interrupt ends in an ordinary exit with 255; the other signals must be seen by the parent
  // as the cause of death.
  if (c.signal_number == 0 || c.signal_number == SIGINT) {
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.signal_number == 0 ? 0 : 255);
  } else {
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), c.signal_number);
  }
  EXPECT_EQ(FileNames(dir.path()), std::set<std::string>{"a.vsa"});
  EXPECT_EQ(dir.Read("a.vsa"), "older");
}

INSTANTIATE_TEST_SUITE_P(Table, WholeFileEnded, ::testing::ValuesIn(kWaysOut),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
