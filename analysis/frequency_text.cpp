#include "analysis/frequency_text.h"

namespace analysis {

std::string FrequencyText(uint16_t index) {
  const std::string digits = std::to_string(static_cast<unsigned>(index) + 80u);
  return digits.substr(0, digits.size() - 1) + "." + digits.back();
}

}  // namespace analysis
