/*
 * Asks the system whether a path is a directory, and cuts or joins paths at kPathSeparator alone.
 */
#include "platform/paths.h"

#include <sys/stat.h>

namespace platform {

unsigned FileAttributes(const std::string& path) {
  struct stat status;
  // A path that cannot be examined gives 0, the same as an ordinary file; links are followed.
  if (::stat(path.c_str(), &status) != 0) return 0;
  return S_ISDIR(status.st_mode) ? kDirectoryAttribute : 0;
}

std::string BaseName(std::string path) {
  while (path.size() > 1 && path.back() == kPathSeparator) path.pop_back();
  // "a/b/" gives "b", while "/" gives an empty name.
  const size_t separator = path.rfind(kPathSeparator);
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string InDirectory(const std::string& dir, const std::string& name) {
  const bool ends_in_separator = !dir.empty() && dir.back() == kPathSeparator;
  return ends_in_separator ? dir + name : dir + kPathSeparator + name;
}

}  // namespace platform
