#pragma once
// End-to-end runs of the real analyser binaries. Each test gets its own
// folder holding a copy of the program, started there as "./zolvex" so its
// log lands in that folder, with standard input a pipe holding the bytes the
// test types and standard output captured.

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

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
  std::time_t started = 0;  // the wall clock around the run
  std::time_t ended = 0;
};

struct RunLimits {
  uint64_t file_size_limit = 0;  // RLIMIT_FSIZE in bytes; 0 for none
  bool as_nobody = false;        // drop root, so permissions hold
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
  // Lets the unprivileged user of a nobody run write everywhere in the folder;
  // false when that user still cannot start the program there.
  bool OpenToEveryone() const;

  // Runs "./<program> args..." in the folder.
  RunOutcome Run(const std::vector<std::string>& args, const std::string& keys = "",
                 const RunLimits& limits = {}) const;

 private:
  const Build& build_;
  std::string path_;
};

}  // namespace analyser_e2e
