#pragma once

#include <cstdint>
#include <string>

namespace analysis {

// A TremorIndex as hertz: the digits of index + 80 with a point before the
// last one, e.g. 0 -> "8.0", 25 -> "10.5".
std::string FrequencyText(uint16_t index);

}  // namespace analysis
