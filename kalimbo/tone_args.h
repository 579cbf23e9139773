#pragma once
// The generator's command line: OutputPath StartFreq EndFreq.

#include <cstdint>
#include <string>

namespace kalimbo {

struct ToneArgs {
  std::string output_path;  // without its one trailing separator
  uint16_t start_freq = 0;  // whole hertz, 1 to 5499
  uint16_t end_freq = 0;
};

// The tests in their order; `message` is empty when all pass, else the text
// of the first that fails.
struct ToneArgsCheck {
  std::string message;
  ToneArgs args;
};
ToneArgsCheck CheckToneArgs(const std::string& path, const std::string& start,
                            const std::string& end);

// Arguments 1 to 3 of the process; a bad command line ends the program
// through the fatal exit.
ToneArgs ParseToneArgs();

}  // namespace kalimbo
