#pragma once
// Expects an operation to end the process with a run-time error report.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace kit_test {

// The report goes to the console, which is standard output; a death test
// reads the child's standard error, so the child's console is sent there.
template <class Operation>
void ExpectRuntimeError(Operation operation, int code) {
  const auto in_child = [&operation] {
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    operation();
  };
#ifdef _WIN32
  // GoogleTest's own simple expressions, without brackets; it reads the
  // child's output in text mode, which takes the CR of a line end away.
  const std::string location = "\\S+:\\d+", line_end = "\n";
#else
  const std::string location = "[^ \r\n]+:[0-9]+", line_end = "\r\n";
#endif
  const std::string report =
      "^Runtime error " + std::to_string(code) + " at " + location + "\\." + line_end + "$";
  EXPECT_EXIT(in_child(), ::testing::ExitedWithCode(code), report);
}

}  // namespace kit_test
