#pragma once
// Runs the kit driver as a real process, with standard input from bytes given
// by the test (or /dev/null) or from a pseudo-terminal the test types into.

#include <sys/types.h>
#include <termios.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/pseudo_terminal.h"

namespace driver {

using test_support::SameMode;

struct Outcome {
  std::string out;       // standard output: the console
  std::string err;       // the driver's marks
  int exit_code = -1;    // -1 when ended by a signal
  int end_signal = 0;
  bool timed_out = false;  // killed by the test's watchdog
};

struct Run {
  std::string plan;
  std::vector<std::string> arguments;  // argv[1..]
  std::string argument0 = KIT_DRIVER_PATH;
  std::string message;
  std::optional<std::string> input;  // nullopt: /dev/null
};

// Standard output and error are pipes; standard input holds `input` and then ends.
Outcome RunDriver(const Run& run);

// The driver on a pseudo-terminal that is its controlling terminal and its
// standard input and output (no output processing: bytes arrive as written).
class PtyDriver {
 public:
  explicit PtyDriver(const std::string& plan);
  ~PtyDriver();

  // Blocks until the driver has set itself up; false if it never did.
  bool AwaitReady() { return AwaitMarks("ready\n"); }
  // Blocks until the driver's marks so far end with `marks`.
  bool AwaitMarks(const std::string& marks);
  const std::string& Marks() const { return err_text_; }
  struct termios Mode() const { return terminal_.Mode(); }  // the terminal's mode right now
  const struct termios& ModeBefore() const { return terminal_.ModeBefore(); }
  void Type(const std::string& bytes);
  void Signal(int signal_number);
  bool Running();
  Outcome Finish();

 private:
  test_support::PseudoTerminal terminal_;
  int err_ = -1;
  pid_t pid_ = -1;
  std::string err_text_;
};

}  // namespace driver
