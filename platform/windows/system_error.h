#pragma once

#include <string>

namespace platform {

// The system's own words for an error code of GetLastError, as one line
// without its closing full stop, e.g. "Access is denied".
std::string SystemErrorText(unsigned long code);

}  // namespace platform
