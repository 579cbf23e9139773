#pragma once

#include <string>

namespace zolvex {

// The marked copy's name: the input name up to and including its first full
// stop, then "vsa"; a name without a full stop gets ".vsa" appended.
std::string OutName(const std::string& in_name);

}  // namespace zolvex
