#pragma once
// Runs the real kalimbo binary: standard input from a pipe holding the given
// bytes, standard output captured. Several runs may be under way at once, so
// a table of cases that each beep for 600 ms costs 600 ms in all.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace kalimbo {

struct ProgramResult {
  std::string output;
  int exit_code = -1;
  int end_signal = 0;  // the signal that ended the program, if one did
};

class ProgramRun {
 public:
  ProgramRun(const std::string& program, const std::vector<std::string>& args,
             const std::string& input = "") {
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
    // The input is a few bytes: it fits the pipe, so this never blocks. It is
    // there before the program starts, so no poll finds the pipe empty early.
    const bool written = input.empty() || ::write(in[1], input.data(), input.size()) >= 0;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], STDIN_FILENO);
      ::dup2(out[1], STDOUT_FILENO);
      ::close(in[1]);
      ::close(out[0]);
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(in[1]);
    if (!written) pid_ = -1;
    output_ = out[0];
  }

  void Signal(int signal_number) const { ::kill(pid_, signal_number); }

  ProgramResult Finish() {
    ProgramResult result;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(output_, buffer, sizeof buffer)) > 0) result.output.append(buffer, got);
    ::close(output_);
    int status = 0;
    if (pid_ <= 0 || ::waitpid(pid_, &status, 0) != pid_) return result;
    if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.end_signal = WTERMSIG(status);
    return result;
  }

 private:
  pid_t pid_ = -1;
  int output_ = -1;
};

}  // namespace kalimbo
