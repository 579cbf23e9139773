#pragma once

#include <string>

namespace kit {

// Fixed console texts hold at most 255 characters; a longer one is cut.
constexpr size_t kMaxTextLength = 255;
inline std::string ShortText(std::string text) {
  if (text.size() > kMaxTextLength) text.resize(kMaxTextLength);
  return text;
}

}  // namespace kit
