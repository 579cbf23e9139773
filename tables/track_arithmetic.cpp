/*
 * Converts between the arithmetic choice and its short word, with ArithmeticName as the one place
 * where the words are spelled.
 */
#include "tables/track_arithmetic.h"

#include "kit/display_name.h"

namespace tables {

const char* ArithmeticName(TrackArithmetic arithmetic) {
  return arithmetic == TrackArithmetic::kSoftware ? "sw" : "hw";
}

// The match is exact, so "HW" is refused; on failure `arithmetic` keeps its value.
bool ParseTrackArithmetic(const std::string& text, TrackArithmetic& arithmetic, std::string& problem) {
  for (const TrackArithmetic choice : {TrackArithmetic::kHardware, TrackArithmetic::kSoftware}) {
    if (text == ArithmeticName(choice)) {
      arithmetic = choice;
      return true;
    }
  }
  problem = "arithmetic '" + kit::DisplayName(text) + "' is neither hw nor sw";
  return false;
}

}  // namespace tables
