#pragma once

#include <string>

namespace platform {

// The current working directory as an absolute path; empty when the system
// cannot tell it.
std::string CurrentDirectory();

}  // namespace platform
