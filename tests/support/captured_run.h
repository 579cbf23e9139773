#pragma once
// Runs a real program in a folder, standard output and standard error
// captured apart, standard input empty; as root, or as the unprivileged
// user nobody, so that permissions hold.

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

struct CapturedOutcome {
  std::string out;
  std::string err;
  int exit_code = -1;  // -1 when it did not end by exit
};

// What the child is held to, set after the fork and before the program starts.
struct ChildLimits {
  bool as_nobody = false;
  uint64_t address_space = 0;  // RLIMIT_AS in bytes; 0 for none
  uint64_t processes = 0;      // RLIMIT_NPROC, threads counted; 0 for none
};

CapturedOutcome RunCaptured(const std::string& program, const std::string& folder,
                            const std::vector<std::string>& args, bool as_nobody = false);
CapturedOutcome RunCaptured(const std::string& program, const std::string& folder,
                            const std::vector<std::string>& args, const ChildLimits& limits);

// Whether the user nobody may start `program`: not when a folder on its path
// is closed to others (a clone under /root or a private temporary folder), in
// which case a test that runs as nobody has nothing to show and skips.
bool NobodyCanRun(const std::string& program);

}  // namespace test_support
