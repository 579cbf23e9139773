/*
 * Parses a signed 32-bit number by gathering its magnitude unsigned in 64 bits and applying the
 * sign last, so that the range is checked before anything is narrowed. `value` is written only on
 * success.
 */
#include "kit/number_text.h"

namespace kit {

namespace {

constexpr uint64_t kMagnitudeLimit = uint64_t(1) << 31;  // |INT32_MIN|

int DigitValue(char c, unsigned base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < static_cast<int>(base) ? value : -1;
}

}  // namespace

bool TextToInt32(std::string_view text, int32_t& value) {
  size_t at = text.find_first_not_of(' ');
  if (at == std::string_view::npos) return false;
  const bool negative = text[at] == '-';
  if (text[at] == '+' || text[at] == '-') ++at;
  unsigned base = 10;
  if (at < text.size() && text[at] == '$') {
    base = 16;
    ++at;
  }
  if (at == text.size()) return false;
  uint64_t magnitude = 0;
  for (; at < text.size(); ++at) {
    const int digit = DigitValue(text[at], base);
    if (digit < 0) return false;
    magnitude = magnitude * base + static_cast<unsigned>(digit);
    // Checked after each digit, so the next step starts from at most 2^31 and cannot overflow 64
    // bits, however long the text.
    if (magnitude > kMagnitudeLimit) return false;
  }
  // 2^31 fits only with a minus: "-2147483648" passes, "2147483648" fails.
  if (!negative && magnitude == kMagnitudeLimit) return false;
  value = static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude)
                                        : static_cast<int64_t>(magnitude));
  return true;
}

}  // namespace kit
