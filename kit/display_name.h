#pragma once

#include <string>

namespace kit {

// A file name as shown on the screen and in the log: every control character
// (below 32, or 127) becomes '?', so a crafted name can neither start a line
// nor drive the terminal. Files are still opened by their real names.
std::string DisplayName(const std::string& name);

}  // namespace kit
