#pragma once
// Runs a real program in a folder, standard output and standard error
// captured apart, standard input empty; as root, or as the unprivileged
// user nobody, so that permissions hold.

#include <string>
#include <vector>

namespace test_support {

struct CapturedOutcome {
  std::string out;
  std::string err;
  int exit_code = -1;  // -1 when it did not end by exit
};

CapturedOutcome RunCaptured(const std::string& program, const std::string& folder,
                            const std::vector<std::string>& args, bool as_nobody = false);

}  // namespace test_support
