#include "platform/path_text.h"

#include "platform/paths.h"

namespace platform {

// Windows takes '/' in a path as well as its own '\\'.
bool IsPathSeparator(char c) { return c == kPathSeparator || (kPathSeparator == '\\' && c == '/'); }

namespace {
size_t NameStart(const std::string& path) {
  size_t start = path.size();
  while (start > 0 && !IsPathSeparator(path[start - 1])) --start;
  return start;
}
}  // namespace

PathParts SplitPath(const std::string& path) {
  const size_t name_start = NameStart(path);
  return {path.substr(0, name_start), path.substr(name_start)};
}

bool HasHiddenName(const std::string& path) {
  const size_t name_start = NameStart(path);
  return name_start < path.size() && path[name_start] == '.';
}

bool EndsInSeparator(const std::string& path) { return !path.empty() && IsPathSeparator(path.back()); }

void RemoveOneTrailingSeparator(std::string& path) {
  if (EndsInSeparator(path)) path.pop_back();
}

void RemoveTrailingSeparators(std::string& path) {
  while (EndsInSeparator(path)) path.pop_back();
}

std::string BaseName(std::string path) {
  RemoveTrailingSeparators(path);
  return SplitPath(path).name;
}

std::string InDirectory(const std::string& directory, const std::string& name) {
  return EndsInSeparator(directory) ? directory + name : directory + kPathSeparator + name;
}

}  // namespace platform
