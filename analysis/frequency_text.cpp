/*
 * Builds the text from whole tenths without floating point; from 80 up, a digit always precedes
 * the point.
 */
#include "analysis/frequency_text.h"

#include "analysis/tremor_band.h"

namespace analysis {

std::string FrequencyText(uint16_t index) {
  const std::string digits = std::to_string(static_cast<unsigned>(index) + kLowestTenths);
  return digits.substr(0, digits.size() - 1) + "." + digits.back();
}

}  // namespace analysis
