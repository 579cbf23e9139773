#pragma once
// A path as the folders down to it from the root, for relating two paths.

#include <string>
#include <vector>

namespace platform {

// The components of `path` made absolute (a relative path starts at the
// current directory), "." dropped and ".." taken back, read as text without
// following links. The first is the root: "" for "/" here, the drive such as
// "C:" on Windows.
std::vector<std::string> AbsolutePathSteps(const std::string& path);

}  // namespace platform
