#pragma once

#include <cstdint>
#include <string_view>

namespace kit {

// Text to a signed 32-bit number: leading blanks skipped, an optional + or -,
// then decimal digits, or '$' and hexadecimal digits (either case). The whole
// rest must be consumed; an empty remainder, any other character or a value
// outside the signed 32-bit range fails.
bool TextToInt32(std::string_view text, int32_t& value);

}  // namespace kit
