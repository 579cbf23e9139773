#pragma once
// The analyser's fixed console texts, as the tests expect them byte for byte.

#include <ctime>
#include <string>
#include <vector>

#include "tests/zolvex/analyser_run.h"

namespace analyser_e2e {

inline std::string Line(const std::string& text) { return text + "\r\n"; }

// The 18 lines of the start-up screen; `typed` is arguments 1 to 3. The echo
// of the command line, a fixed text, is cut to 255 characters.
std::string StartUpScreen(const Build& build, const std::vector<std::string>& typed);
// What FatalExit writes after the screen.
std::string FatalText(const std::string& message);
extern const char kWorkingLines[];
// What a run wrote after the start-up screen and the "Working..." lines.
std::string BatchConsole(const Build& build, const RunOutcome& run,
                         const std::vector<std::string>& typed);
extern const char kAbortText[];

struct Figures {
  const char* threshold;  // "10.0 Hz = 80%" or "10.0 Hz"
  const char* highest;
  const char* lowest;
  const char* average;
};
std::string ResultBlock(const std::string& out_path, const Figures& figures);
// An empty line, "Analysing: " + name, the notices, an empty line.
std::string AnalysingLines(const std::string& name, const std::vector<std::string>& notices = {});
// Each progress text followed by as many backspaces as it has characters.
std::string ProgressTexts(size_t frames, size_t kilobytes);
std::string CountLines(unsigned files);

// The log with every date line's value that the clock could have shown
// between `from` and `to` replaced by "<clock>"; other values stay as they are.
std::string MaskClock(std::string log, std::time_t from, std::time_t to);
// One log entry with "<clock>" for its date and time.
std::string MaskedEntry(const std::string& in_path, const std::string& block);

}  // namespace analyser_e2e
