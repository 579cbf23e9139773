#pragma once
// Which arithmetic a track is computed in: hw as zolvex, sw as zolvexsw.

#include <string>

namespace tables {

enum class TrackArithmetic { kHardware, kSoftware };

// "hw" or "sw".
const char* ArithmeticName(TrackArithmetic arithmetic);

// "hw" or "sw" into `arithmetic`; false with why not, e.g. "arithmetic 'x87'
// is neither hw nor sw".
bool ParseTrackArithmetic(const std::string& text, TrackArithmetic& arithmetic, std::string& problem);

}  // namespace tables
