#pragma once
// Paths as text: the one place that knows where a path's name begins and
// what a trailing separator is.

#include <string>

namespace platform {

// Whether `c` separates a path's components here.
bool IsPathSeparator(char c);

struct PathParts {
  std::string directory;  // up to and including the last separator; empty without one
  std::string name;       // the rest
};
PathParts SplitPath(const std::string& path);

// Whether the path's name starts with '.', which hides a file from searches.
bool HasHiddenName(const std::string& path);

bool EndsInSeparator(const std::string& path);
void RemoveOneTrailingSeparator(std::string& path);
void RemoveTrailingSeparators(std::string& path);

// The last component of a path, trailing separators ignored.
std::string BaseName(std::string path);

// `path` as a relative path, for mirroring under another folder: its leading
// separators dropped and, on Windows, a drive's colon ("C:\\a" gives "C\\a").
std::string RelativeForm(const std::string& path);

// Whether one of the path's components is "..".
bool HasParentStep(const std::string& path);

// `name` inside `directory`, with one separator between them.
std::string InDirectory(const std::string& directory, const std::string& name);

}  // namespace platform
