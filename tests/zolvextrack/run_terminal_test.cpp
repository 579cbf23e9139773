// zolvextrack's progress: one line rewritten in place on standard error,
// only when that is a terminal, wiped before the closing count; none and no
// count with -q.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/analysis/test_signal.h"
#include "tests/platform/temp_directory.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/zolvex/recordings.h"

namespace track_test {
namespace {

struct TerminalRun {
  std::string terminal;  // what standard error showed
  int exit_code = -1;
};

// Standard error on the terminal, standard output into the file "run.out".
TerminalRun RunOnTerminal(const TempDirectory& dir, const std::vector<std::string>& args) {
  test_support::PseudoTerminal terminal;
  TerminalRun run;
  if (!terminal.IsOpen()) return run;
  const std::string out = dir / "run.out";
  const pid_t pid = ::fork();
  if (pid == 0) {
    terminal.AttachAsConsole();
    ::dup2(STDOUT_FILENO, STDERR_FILENO);
    if (!std::freopen(out.c_str(), "w", stdout) || ::chdir(dir.path().c_str()) != 0) ::_exit(127);
    std::vector<char*> argv = {const_cast<char*>(ZOLVEXTRACK_PATH)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(ZOLVEXTRACK_PATH, argv.data());
    ::_exit(127);
  }
  int status = 0;
  for (;;) {
    terminal.ReadUntilSilent(50, run.terminal);
    if (::waitpid(pid, &status, WNOHANG) == pid) break;
  }
  terminal.ReadUntilSilent(50, run.terminal);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(TrackTerminal, ProgressOnlyOnATerminalAndWipedBeforeTheCount) {
  TempDirectory dir;
  std::vector<std::string> files;
  for (uint32_t k = 0; k < 3; ++k) {
    files.push_back("take" + std::to_string(k) + ".raw");
    dir.Write(files.back(), analysis::NoiseBytes(analyser_e2e::FramesBytes(2 + k), k));
  }
  files.push_back("missing.raw");
  const TerminalRun run = RunOnTerminal(dir, files);
  EXPECT_EQ(run.exit_code, 1);
  const std::string first = "\rzolvextrack: 0 of 4 recordings done";
  EXPECT_EQ(run.terminal.rfind(first, 0), 0u) << run.terminal;
  // The failure's line and the count each come after a wiped line.
  const std::string wipe = "\r" + std::string(first.size() - 1, ' ') + "\r";
  const std::string failure = "zolvextrack: missing.raw: cannot open: No such file or directory\n";
  EXPECT_NE(run.terminal.find(wipe + failure), std::string::npos) << run.terminal;
  const std::string count = "zolvextrack: 3 recordings done, 1 failed\n";
  EXPECT_EQ(run.terminal.substr(run.terminal.size() - wipe.size() - count.size()), wipe + count)
      << run.terminal;
  const std::string out = dir.Read("run.out");
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3);
  EXPECT_EQ(out.find('\r'), std::string::npos);

  std::vector<std::string> quiet = {"-q"};
  quiet.insert(quiet.end(), files.begin(), files.end());
  const TerminalRun silent = RunOnTerminal(dir, quiet);
  EXPECT_EQ(silent.exit_code, 1);
  EXPECT_EQ(silent.terminal, failure);
}

}  // namespace
}  // namespace track_test
