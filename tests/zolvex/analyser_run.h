#pragma once
// End-to-end runs of the real analyser binaries. Each test gets its own
// folder holding a copy of the program, started there as "./zolvex" so its
// log lands in that folder, with standard input a pipe holding the bytes the
// test types and standard output captured, or both a pseudo-terminal.

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace test_support {
class PseudoTerminal;
}

namespace analyser_e2e {

struct Build {
  const char* name;    // zolvex or zolvexsw
  const char* binary;  // the built program
  const char* warning_first;
  const char* warning_second;
};
extern const Build kZolvex;
extern const Build kZolvexSw;

struct RunOutcome {
  std::string console;  // standard output, byte for byte
  int exit_code = -1;
  int end_signal = 0;  // the signal that ended the run, if one did
  std::time_t started = 0;  // the wall clock around the run
  std::time_t ended = 0;
};

struct RunLimits {
  uint64_t file_size_limit = 0;  // RLIMIT_FSIZE in bytes; 0 for none
  bool as_nobody = false;        // drop root, so permissions hold
};

// A run under way: the test reads its console up to a known point, acts on
// the program there, then lets it end.
class AnalyserRun {
 public:
  AnalyserRun(pid_t pid, int console, const test_support::PseudoTerminal* terminal);
  AnalyserRun(AnalyserRun&& other) noexcept;
  AnalyserRun(const AnalyserRun&) = delete;
  AnalyserRun& operator=(const AnalyserRun&) = delete;
  AnalyserRun& operator=(AnalyserRun&&) = delete;
  ~AnalyserRun();  // a run not finished is killed

  // Reads the console until it holds `text`; false when the program ended
  // first or the watchdog ran out.
  bool ReadUntil(const std::string& text);
  const std::string& console() const { return outcome_.console; }
  void Signal(int signal_number) const;
  // Reads the console to its end and collects the exit.
  RunOutcome Finish();

 private:
  bool Running() const;
  bool ReadOn();

  pid_t pid_;
  int console_;  // the console pipe; -1 on a terminal
  const test_support::PseudoTerminal* terminal_;
  RunOutcome outcome_;
};

class AnalyserFolder {
 public:
  explicit AnalyserFolder(const Build& build);
  ~AnalyserFolder();
  AnalyserFolder(const AnalyserFolder&) = delete;
  AnalyserFolder& operator=(const AnalyserFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

  void MakeDir(const std::string& relative) const;
  void Write(const std::string& relative, const std::string& bytes) const;
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;
  // Starts the program through `command` (found on PATH), e.g. a tracer.
  void LaunchThrough(std::vector<std::string> command) { launcher_ = std::move(command); }
  // Lets the unprivileged user of a nobody run write everywhere in the folder;
  // false when that user still cannot start the program there.
  bool OpenToEveryone() const;

  // Runs "./<program> args..." in the folder.
  RunOutcome Run(const std::vector<std::string>& args, const std::string& keys = "",
                 const RunLimits& limits = {}) const;
  // Starts it. The console pipe holds one page, so a program whose console
  // is not read waits in its next write. On a terminal the program's
  // keyboard and console are that terminal, and the test types instead of
  // giving keys.
  AnalyserRun Start(const std::vector<std::string>& args, const std::string& keys = "",
                    const RunLimits& limits = {},
                    const test_support::PseudoTerminal* terminal = nullptr) const;

 private:
  const Build& build_;
  std::string path_;
  std::vector<std::string> launcher_;
};

}  // namespace analyser_e2e
