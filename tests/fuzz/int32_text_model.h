#pragma once
// What a command-line number means, written out apart from the library's
// conversion so that the fuzz targets can hold it against that: blanks in
// front, one optional sign, then decimal digits or '$' and hexadecimal digits
// of either case, nothing after them, and a value that a signed 32-bit
// integer holds.

#include <cctype>
#include <cstdint>
#include <optional>
#include <string_view>

namespace fuzz {

inline std::optional<int32_t> Int32TextModel(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  int sign = 1;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    if (text.front() == '-') sign = -1;
    text.remove_prefix(1);
  }
  const bool hex = !text.empty() && text.front() == '$';
  if (hex) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;

  // Past 2^32 the value is out of range whatever follows; keep checking the
  // characters but stop growing the number.
  constexpr int64_t kBeyond = int64_t(1) << 32;
  int64_t magnitude = 0;
  for (const char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    const bool digit = hex ? std::isxdigit(u) != 0 : (c >= '0' && c <= '9');
    if (!digit) return std::nullopt;
    const int value = c <= '9' ? c - '0' : std::tolower(u) - 'a' + 10;
    if (magnitude < kBeyond) magnitude = magnitude * (hex ? 16 : 10) + value;
  }
  const int64_t signed_value = sign * magnitude;
  if (signed_value < INT32_MIN || signed_value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(signed_value);
}

}  // namespace fuzz
