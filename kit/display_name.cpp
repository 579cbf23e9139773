/*
 * Masks control bytes one for one in a copy.
 */
#include "kit/display_name.h"

namespace kit {

std::string DisplayName(const std::string& name) {
  std::string shown = name;
  for (char& c : shown) {
    // Unsigned, so UTF-8 bytes from 128 up do not compare as below 32.
    const unsigned char code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) c = '?';
  }
  return shown;
}

}  // namespace kit
