#pragma once

#include <set>
#include <string>

#include "tests/platform/temp_directory.h"

namespace track_test {

// The names in a folder, hidden ones included: what a run left behind.
inline std::set<std::string> FileNames(const std::string& dir) { return FileNamesIn(dir); }

}  // namespace track_test
