#pragma once

#include <string>

namespace zolvextrack {

// Any bytes (a file name) as XML character data or attribute text: markup
// characters escaped, and every byte that XML cannot carry (a control
// character, or a byte outside a valid UTF-8 sequence) shown as '?'.
std::string XmlText(const std::string& bytes);

}  // namespace zolvextrack
