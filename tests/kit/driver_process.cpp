/*
 * Starts the kit driver as a child process, passes it a plan through environment variables and
 * collects what it writes and how it ends. RunDriver does this in one call: the input is prepared
 * first, both output pipes are read until they close, and then the child is reaped. PtyDriver
 * keeps the child on a pseudo-terminal between calls; AwaitMarks gathers its standard error on the
 * way, and Finish reads the rest and reaps it.
 */
#include "driver_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

extern char** environ;

namespace driver {

namespace {

constexpr auto kWatchdog = std::chrono::seconds(20);
constexpr int kTerminalSilenceMilliseconds = 200;

// argv or envp for exec: pointers into `texts`, which must outlive them.
std::vector<char*> PointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (auto& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

std::vector<std::string> Environment(const std::string& plan, const std::string& message) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
  entries.push_back("KIT_DRIVER_PLAN=" + plan);
  entries.push_back("KIT_DRIVER_MESSAGE=" + message);
  return entries;
}

// Appends what is there now; false once the writer has closed its end.
bool Drain(int fd, std::string& into) {
  char buffer[4096];
  const ssize_t got = ::read(fd, buffer, sizeof buffer);
  if (got > 0) into.append(buffer, static_cast<size_t>(got));
  // An interrupted or empty read is not the end; other errors are treated like a close.
  return got > 0 || (got < 0 && (errno == EINTR || errno == EAGAIN));
}

struct Stream {
  int fd;
  std::string* text;
};

// Reads every stream until its writers have closed it; a driver that hangs is
// killed once the watchdog runs out.
void ReadUntilClosed(std::vector<Stream> streams, pid_t pid, Outcome& outcome) {
  // One deadline covers the whole read, so a driver that keeps writing without end is stopped too.
  const auto deadline = std::chrono::steady_clock::now() + kWatchdog;
  std::vector<struct pollfd> fds;
  for (const auto& stream : streams) fds.push_back({stream.fd, POLLIN, 0});
  size_t open_count = fds.size();
  while (open_count > 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      outcome.timed_out = true;
      return;
    }
    if (::poll(fds.data(), fds.size(), 100) <= 0) continue;
    for (size_t i = 0; i < fds.size(); ++i) {
      // A close may show as POLLHUP without POLLIN, so any event leads to a read, which then
      // returns 0.
      if (fds[i].fd >= 0 && fds[i].revents != 0 && !Drain(fds[i].fd, *streams[i].text)) {
        // poll skips negative descriptors, so the entry can stay and the indexes keep matching
        // `streams`.
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
}

void CollectExit(pid_t pid, Outcome& outcome) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) outcome.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.end_signal = WTERMSIG(status);
}

int InputFrom(const std::optional<std::string>& input) {
  if (!input) return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return -1;
  // Written before the driver starts, when nobody reads yet, so the input must fit in the pipe's
  // buffer.
  [[maybe_unused]] const ssize_t written = ::write(ends[1], input->data(), input->size());
  ::close(ends[1]);
  return ends[0];
}

}  // namespace

Outcome RunDriver(const Run& run) {
  std::vector<std::string> arguments{run.argument0};
  arguments.insert(arguments.end(), run.arguments.begin(), run.arguments.end());
  std::vector<std::string> environment = Environment(run.plan, run.message);
  const int input = InputFrom(run.input);
  int out[2], err[2];
  Outcome outcome;
  if (input < 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return outcome;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copies made by dup2 do not inherit the close-on-exec flag, while the pipe ends themselves
  // vanish at the exec.
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  pid_t pid = -1;
  const int spawned = ::posix_spawn(&pid, KIT_DRIVER_PATH, &actions, nullptr,
                                    PointersTo(arguments).data(), PointersTo(environment).data());
  // The parent's write ends have to be closed as well, or the reads below would never see the end
  // of the output.
  posix_spawn_file_actions_destroy(&actions);
  ::close(input);
  ::close(out[1]);
  ::close(err[1]);
  if (spawned == 0) {
    ReadUntilClosed({{out[0], &outcome.out}, {err[0], &outcome.err}}, pid, outcome);
    CollectExit(pid, outcome);
  }
  ::close(out[0]);
  ::close(err[0]);
  return outcome;
}

PtyDriver::PtyDriver(const std::string& plan) {
  if (!terminal_.IsOpen()) return;
  int err[2];
  if (::pipe2(err, O_CLOEXEC) != 0) return;
  std::vector<std::string> arguments{KIT_DRIVER_PATH};
  std::vector<std::string> environment = Environment(plan, "");
  // Built before the fork, so the child need not allocate them on its way to execve.
  std::vector<char*> argv = PointersTo(arguments);
  std::vector<char*> envp = PointersTo(environment);
  pid_ = ::fork();
  if (pid_ == 0) {
    terminal_.AttachAsConsole();
    ::dup2(err[1], STDERR_FILENO);
    ::execve(KIT_DRIVER_PATH, argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(err[1]);
  err_ = err[0];
}

PtyDriver::~PtyDriver() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (err_ >= 0) ::close(err_);
}

bool PtyDriver::AwaitMarks(const std::string& marks) {
  const auto deadline = std::chrono::steady_clock::now() + kWatchdog;
  // The size test comes first to keep the subtraction from wrapping. Only the end of the text is
  // compared: once "released\n" has been read too, "ready\n" alone no longer matches.
  while (err_text_.size() < marks.size() ||
         err_text_.compare(err_text_.size() - marks.size(), marks.size(), marks) != 0) {
    struct pollfd fd {err_, POLLIN, 0};
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (::poll(&fd, 1, 100) > 0 && !Drain(err_, err_text_)) return false;
  }
  return true;
}

void PtyDriver::Type(const std::string& bytes) { terminal_.Type(bytes); }

void PtyDriver::Signal(int signal_number) { ::kill(pid_, signal_number); }

bool PtyDriver::Running() {
  // WNOWAIT leaves the exit status for CollectExit; with WNOHANG and no exit yet, si_pid stays 0.
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == 0;
}

Outcome PtyDriver::Finish() {
  Outcome outcome;
  outcome.err = err_text_;
  // The terminal stays open here for Mode(), so its output has no end: the
  // driver has gone when its error pipe closes, and the terminal is read
  // until it stays silent.
  ReadUntilClosed({{err_, &outcome.err}}, pid_, outcome);
  terminal_.ReadUntilSilent(kTerminalSilenceMilliseconds, outcome.out);
  CollectExit(pid_, outcome);
  // The child is reaped, so the destructor must not signal a process number that may be in use
  // again.
  pid_ = -1;
  return outcome;
}

}  // namespace driver
