/*
 * Cuts and joins paths purely as text, without asking the file system. Every function that looks
 * for a component's edge relies on IsPathSeparator, so both Windows separators are handled alike.
 */
#include "platform/path_text.h"

#include "platform/paths.h"

namespace platform {

// Windows takes '/' in a path as well as its own '\\'.
bool IsPathSeparator(char c) { return c == kPathSeparator || (kPathSeparator == '\\' && c == '/'); }

namespace {
// Without a separator this is 0, so the whole path is the name; after a trailing separator it is
// path.size(), so the name is empty.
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
  // Without this "a/b//" would give an empty name instead of "b". A path of separators alone still
  // gives an empty one.
  RemoveTrailingSeparators(path);
  return SplitPath(path).name;
}

std::string RelativeForm(const std::string& path) {
  const bool has_drive = kPathSeparator == '\\' && path.size() >= 2 && path[1] == ':' &&
                         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  // The colon gives way to a separator, and the loop below drops those that followed it, so
  // "C:\\a" becomes "C\\a" with just one.
  const std::string drive = has_drive ? std::string{path[0], kPathSeparator} : "";
  size_t start = has_drive ? 2 : 0;
  while (start < path.size() && IsPathSeparator(path[start])) ++start;
  return drive + path.substr(start);
}

bool HasParentStep(const std::string& path) {
  size_t start = 0;
  // `end` runs to path.size() inclusive, so the last component is tested too. Only a whole
  // component counts: "a/.." has a parent step, "a..b" has none.
  for (size_t end = 0; end <= path.size(); ++end) {
    if (end < path.size() && !IsPathSeparator(path[end])) continue;
    if (path.compare(start, end - start, "..") == 0 && end - start == 2) return true;
    start = end + 1;
  }
  return false;
}

std::string InDirectory(const std::string& directory, const std::string& name) {
  // An empty directory also gets a separator, so the result then starts at the root.
  return EndsInSeparator(directory) ? directory + name : directory + kPathSeparator + name;
}

}  // namespace platform
