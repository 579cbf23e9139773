#pragma once
// The two threshold forms of the command line: 1..99 followed by "%", or
// 80..120 in tenths of a hertz.

#include <string>

#include "analysis/level_statistics.h"

namespace analysis {

enum class ThresholdVerdict {
  kAccepted,
  kNonNumeric,  // "Non-numeric Threshold Value."
  kInvalid,     // "Invalid Threshold Value."
};

ThresholdVerdict ParseThreshold(const std::string& text, Threshold& threshold);

// Why `text` is no threshold, in one line for the tools' messages, e.g.
// "threshold '9x' is not a number; give 1 to 99 followed by %, or 80 to 120
// (tenths of a hertz)"; for a verdict other than kAccepted.
std::string ThresholdProblem(const std::string& text, ThresholdVerdict verdict);

}  // namespace analysis
