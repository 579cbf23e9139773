#pragma once
// What a starting process takes from its system beyond what the C++ start
// gives every process alike.

#include <string>

namespace platform {

// Argument 0 as the programs use it, from what the process was given.
std::string ProgramArgumentZero(const std::string& given);

}  // namespace platform
