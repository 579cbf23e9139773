#pragma once
// The analyser's fixed console texts, as the tests expect them byte for byte.

#include <string>
#include <vector>

#include "tests/analyser_programs/analyser_run.h"

namespace analyser_e2e {

inline std::string Line(const std::string& text) { return text + "\r\n"; }

// The 18 lines of the start-up screen; `typed` is arguments 1 to 3.
std::string StartUpScreen(const Build& build, const std::vector<std::string>& typed);
// What FatalExit writes after the screen.
std::string FatalText(const std::string& message);
extern const char kWorkingLines[];
extern const char kAbortText[];

struct Figures {
  const char* threshold;  // "10.0 Hz = 80%" or "10.0 Hz"
  const char* highest;
  const char* lowest;
  const char* average;
};
std::string ResultBlock(const std::string& out_path, const Figures& figures);
// An empty line, "Analysing: " + name, an empty line.
std::string AnalysingLines(const std::string& name);
// Each progress text followed by as many backspaces as it has characters.
std::string ProgressTexts(size_t frames, size_t kilobytes);
std::string CountLines(unsigned files);

}  // namespace analyser_e2e
