/*
 * Turns threshold text into a percentage or a band index, and words the message for refused text.
 * A trailing % alone picks the form; the rest must be an integer within that form's range.
 */
#include "analysis/threshold_text.h"

#include <cstdint>

#include "analysis/tremor_band.h"
#include "kit/display_name.h"
#include "kit/number_text.h"

namespace analysis {

ThresholdVerdict ParseThreshold(const std::string& text, Threshold& threshold) {
  std::string number = text;
  const bool percent_mode = !number.empty() && number.back() == '%';
  if (percent_mode) number.pop_back();

  int32_t value = 0;
  if (!kit::TextToInt32(number, value)) return ThresholdVerdict::kNonNumeric;

  if (percent_mode) {
    if (value < 1 || value > 99) return ThresholdVerdict::kInvalid;
    // Refused text leaves threshold untouched. Here index keeps its former value, so percent_mode
    // tells which field counts.
    threshold.percent_mode = true;
    threshold.percent = static_cast<uint16_t>(value);
  } else {
    if (value < kLowestTenths || value > kHighestTenths) return ThresholdVerdict::kInvalid;
    threshold.percent_mode = false;
    // The index counts tenths from the band's lower end: 95 gives 15.
    threshold.index = static_cast<uint16_t>(value - kLowestTenths);
  }
  return ThresholdVerdict::kAccepted;
}

std::string ThresholdProblem(const std::string& text, ThresholdVerdict verdict) {
  const char* what = verdict == ThresholdVerdict::kNonNumeric ? "' is not a number; " : "' is out of range; ";
  return "threshold '" + kit::DisplayName(text) + what +
         "give 1 to 99 followed by %, or 80 to 120 (tenths of a hertz)";
}

}  // namespace analysis
