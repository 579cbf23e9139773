#include "platform/path_text.h"

#include "platform/paths.h"

namespace platform {

bool IsPathSeparator(char c) { return c == kPathSeparator; }

PathParts SplitPath(const std::string& path) {
  size_t name_start = path.size();
  while (name_start > 0 && !IsPathSeparator(path[name_start - 1])) --name_start;
  return {path.substr(0, name_start), path.substr(name_start)};
}

bool EndsInSeparator(const std::string& path) { return !path.empty() && IsPathSeparator(path.back()); }

void RemoveOneTrailingSeparator(std::string& path) {
  if (EndsInSeparator(path)) path.pop_back();
}

void RemoveTrailingSeparators(std::string& path) {
  while (EndsInSeparator(path)) path.pop_back();
}

std::string InDirectory(const std::string& directory, const std::string& name) {
  return EndsInSeparator(directory) ? directory + name : directory + kPathSeparator + name;
}

}  // namespace platform
