/*
 * Turns three argument strings into a checked output path and frequency pair. CheckToneArgs only
 * reports, stopping at the first failed test, while ParseToneArgs feeds it the process arguments
 * and ends the program on a message.
 */
#include "kalimbo/tone_args.h"

#include "kit/console_kit.h"
#include "kit/number_text.h"
#include "platform/path_text.h"
#include "platform/process.h"

namespace kalimbo {

namespace {

// The usage text says 5500; 5499 is the largest frequency accepted.
constexpr int32_t kLowestFreq = 1;
constexpr int32_t kHighestFreq = 5499;

bool ToFrequency(const std::string& text, uint16_t& freq) {
  int32_t value;
  // The conversion is tested first because value starts uninitialised; the range test then makes
  // the narrowing to uint16_t lossless.
  if (!kit::TextToInt32(text, value) || value < kLowestFreq || value > kHighestFreq)
    return false;
  freq = static_cast<uint16_t>(value);
  return true;
}

}  // namespace

ToneArgsCheck CheckToneArgs(const std::string& path, const std::string& start,
                            const std::string& end) {
  ToneArgsCheck check;
  ToneArgs& args = check.args;
  // Testing the last argument alone is enough: arguments fill in order and a missing one reads as
  // empty.
  if (end.empty()) {
    check.message = "Incomplete Command Line.";
    return check;
  }
  args.output_path = path;
  platform::RemoveOneTrailingSeparator(args.output_path);
  if (!kit::IsDirectory(args.output_path))
    check.message = "Invalid Ouput Path.";
  else if (!ToFrequency(start, args.start_freq))
    check.message = "Invalid StartFreq.";
  else if (!ToFrequency(end, args.end_freq))
    check.message = "Invalid EndFreq.";
  else if (args.start_freq > args.end_freq)
    check.message = "Invalid command line: StartFreq > EndFreq.";
  return check;
}

ToneArgs ParseToneArgs() {
  const ToneArgsCheck check =
      CheckToneArgs(platform::Argument(1), platform::Argument(2), platform::Argument(3));
  if (!check.message.empty()) kit::FatalExit(check.message);
  return check.args;
}

}  // namespace kalimbo
