/*
 * Writes an index as tenths of a hertz above 8.0: 0 gives 8.0, 40 gives 12.0.
 */
#include "analyser/frequency_text.h"

namespace analyser {

std::string FrequencyText(uint16_t index) {
  const std::string digits = std::to_string(static_cast<unsigned>(index) + 80u);
  return digits.substr(0, digits.size() - 1) + "." + digits.back();
}

}  // namespace analyser
