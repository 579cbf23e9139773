/*
 * Start forks a child on two pipes or a pseudo-terminal and hands its pid and the reading end to
 * an AnalyserRun. ReadUntil and Finish both loop over ReadOn, which gathers the output in
 * outcome_.console; Finish then reaps the child and records how it ended. A pid_ above zero means
 * a child still to be reaped, so Finish and the move constructor set it to -1 to keep the
 * destructor from killing it.
 */
#include "tests/zolvex/analyser_run.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/captured_run.h"
#include "tests/support/pseudo_terminal.h"

namespace analyser_e2e {

namespace fs = std::filesystem;

const Build kZolvex{"zolvex", ZOLVEX_PATH,
                    "Warning! If your computer doesn't have a math coprocessor,",
                    "you should use ZOLVEXSW.EXE for much greater speed."};
const Build kZolvexSw{"zolvexsw", ZOLVEXSW_PATH, "Warning! If your computer has a math coprocessor,",
                      "you should use ZOLVEX.EXE for much greater speed."};

namespace {

constexpr uid_t kNobody = 65534;
constexpr auto kWatchdog = std::chrono::seconds(120);
constexpr int kTerminalSilenceMilliseconds = 200;
constexpr int kOnePage = 4096;

// Standard input and output of the child: the terminal, or the two pipes.
struct ChildConsole {
  const test_support::PseudoTerminal* terminal;
  int keys;
  int console;
};

// Runs in the forked child and never returns. A failed step ends it with its own exit code: 126
// for the folder, 125 for the change of user, 127 for the program. _exit is used so that the
// test's exit handlers and buffered output, copied by the fork, don't run or appear twice.
[[noreturn]] void StartChild(const std::string& folder, const std::vector<std::string>& argv,
                             const RunLimits& limits, const ChildConsole& io) {
  if (io.terminal != nullptr) {
    io.terminal->AttachAsConsole();
  } else {
    ::dup2(io.keys, STDIN_FILENO);
    ::dup2(io.console, STDOUT_FILENO);
  }
  if (::chdir(folder.c_str()) != 0) ::_exit(126);
  if (limits.file_size_limit != 0) {
    const rlimit limit{limits.file_size_limit, limits.file_size_limit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
  }
  // Groups go first: once setuid has given up root, the process may no longer change them.
  if (limits.as_nobody && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 ||
                           ::setuid(kNobody) != 0))
    ::_exit(125);
  std::vector<char*> pointers;
  for (const std::string& a : argv) pointers.push_back(const_cast<char*>(a.c_str()));
  pointers.push_back(nullptr);
  ::execvp(pointers[0], pointers.data());
  ::_exit(127);
}

}  // namespace

AnalyserFolder::AnalyserFolder(const Build& build) : build_(build) {
  std::string pattern = (fs::temp_directory_path() / "zolvex-test-XXXXXX").string();
  path_ = ::mkdtemp(pattern.data());
  fs::copy_file(build.binary, *this / build.name);
}

AnalyserFolder::~AnalyserFolder() {
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void AnalyserFolder::MakeDir(const std::string& relative) const {
  fs::create_directories(*this / relative);
}

void AnalyserFolder::Write(const std::string& relative, const std::string& bytes) const {
  std::ofstream(*this / relative, std::ios::binary) << bytes;
}

std::string AnalyserFolder::Read(const std::string& relative) const {
  std::ifstream in(*this / relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// symlink_status doesn't follow links, so a dangling link counts as existing.
bool AnalyserFolder::Exists(const std::string& relative) const {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(*this / relative, ignored));
}

// Opens the directories there at the time of the call, so it belongs after the MakeDir calls.
bool AnalyserFolder::OpenToEveryone() const {
  fs::permissions(path_, fs::perms::all);
  for (const auto& entry : fs::recursive_directory_iterator(path_))
    if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::all);
  return test_support::NobodyCanRun(*this / build_.name);
}

RunOutcome AnalyserFolder::Run(const std::vector<std::string>& args, const std::string& keys,
                               const RunLimits& limits) const {
  return Start(args, keys, limits).Finish();
}

AnalyserRun AnalyserFolder::Start(const std::vector<std::string>& args, const std::string& keys,
                                  const RunLimits& limits,
                                  const test_support::PseudoTerminal* terminal) const {
  std::vector<std::string> argv = launcher_;
  argv.push_back(std::string("./") + build_.name);
  argv.insert(argv.end(), args.begin(), args.end());
  int keys_pipe[2] = {-1, -1}, console_pipe[2] = {-1, -1};
  // The child's dup2 copies don't inherit O_CLOEXEC, but the original ends close on exec.
  // Otherwise the program would hold the writing end of its own keyboard pipe and never see the
  // end of its input.
  if (terminal == nullptr && (::pipe2(keys_pipe, O_CLOEXEC) != 0 || ::pipe2(console_pipe, O_CLOEXEC) != 0))
    return AnalyserRun(-1, -1, nullptr);
  if (terminal == nullptr) ::fcntl(console_pipe[0], F_SETPIPE_SZ, kOnePage);
  // A few key bytes fit the pipe: this never blocks. They are there before
  // the program starts, so its first poll already finds the first of them.
  const bool typed =
      terminal != nullptr || keys.empty() || ::write(keys_pipe[1], keys.data(), keys.size()) >= 0;
  const pid_t child = ::fork();
  if (child == 0) StartChild(path_, argv, limits, {terminal, keys_pipe[0], console_pipe[1]});
  // With pipes, the parent has to close its copies of the child's ends: a writing end left open
  // here would keep ReadOn from reaching end of file. Closing the keyboard's writing end lets the
  // program find the end of input after the typed bytes.
  if (terminal != nullptr) return AnalyserRun(child, -1, terminal);
  ::close(keys_pipe[0]);
  ::close(console_pipe[1]);
  ::close(keys_pipe[1]);
  if (!typed) ::kill(child, SIGKILL);
  return AnalyserRun(child, console_pipe[0], nullptr);
}

AnalyserRun::AnalyserRun(pid_t pid, int console, const test_support::PseudoTerminal* terminal)
    : pid_(pid), console_(console), terminal_(terminal) {
  outcome_.started = std::time(nullptr);
}

AnalyserRun::AnalyserRun(AnalyserRun&& other) noexcept
    : pid_(other.pid_), console_(other.console_), terminal_(other.terminal_),
      outcome_(std::move(other.outcome_)) {
  // The moved-from object's destructor would otherwise kill the child and close the pipe that now
  // belong to this one.
  other.pid_ = -1;
  other.console_ = -1;
}

AnalyserRun::~AnalyserRun() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (console_ >= 0) ::close(console_);
}

bool AnalyserRun::Running() const {
  // WNOWAIT leaves an ended child to be collected by waitpid in Finish. With WNOHANG a child still
  // running leaves si_pid at the zero set here.
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == 0;
}

// Reads what comes within 100 ms; false once there is no more to come. A
// terminal stays open for its mode to be read, so its output has no end:
// there, the program having gone is the end.
bool AnalyserRun::ReadOn() {
  if (terminal_ != nullptr) {
    // Asked before the read, so that output written just before the program ended is still picked
    // up in this last round.
    const bool running = Running();
    terminal_->ReadFor(100, outcome_.console);
    return running;
  }
  struct pollfd fd {console_, POLLIN, 0};
  // A timeout counts as more to come; the callers' deadlines bound the wait.
  if (::poll(&fd, 1, 100) <= 0) return true;
  char buffer[4096];
  const ssize_t got = ::read(console_, buffer, sizeof buffer);
  if (got > 0) outcome_.console.append(buffer, static_cast<size_t>(got));
  return got > 0 || (got < 0 && errno == EINTR);
}

bool AnalyserRun::ReadUntil(const std::string& text) {
  const auto deadline = std::chrono::steady_clock::now() + kWatchdog;
  while (outcome_.console.find(text) == std::string::npos) {
    // The last read may have brought the text even as it met the end, hence the second search.
    if (std::chrono::steady_clock::now() > deadline || !ReadOn())
      return outcome_.console.find(text) != std::string::npos;
  }
  return true;
}

void AnalyserRun::Signal(int signal_number) const { ::kill(pid_, signal_number); }

RunOutcome AnalyserRun::Finish() {
  // A run that never started, or a second call, gets the stored outcome.
  if (pid_ <= 0) return outcome_;
  const auto deadline = std::chrono::steady_clock::now() + kWatchdog;
  while (ReadOn()) {
    // Reading goes on after the kill, since the child's death is what ends the output. Repeating
    // the kill is harmless: until waitpid below, the pid can't pass to another process.
    if (std::chrono::steady_clock::now() > deadline) ::kill(pid_, SIGKILL);
  }
  int status = 0;
  if (::waitpid(pid_, &status, 0) == pid_) {
    if (WIFEXITED(status)) outcome_.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) outcome_.end_signal = WTERMSIG(status);
  }
  pid_ = -1;
  // The terminal may still hold output after the program has gone.
  if (terminal_ != nullptr) terminal_->ReadUntilSilent(kTerminalSilenceMilliseconds, outcome_.console);
  outcome_.ended = std::time(nullptr);
  return outcome_;
}

}  // namespace analyser_e2e
