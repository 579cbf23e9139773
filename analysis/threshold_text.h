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

}  // namespace analysis
