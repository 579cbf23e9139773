/*
 * Follows symbolic links, so a link to a directory reports the directory bit too.
 */
#include "platform/paths.h"

#include <sys/stat.h>

namespace platform {

unsigned FileAttributes(const std::string& path) {
  struct stat status;
  if (::stat(path.c_str(), &status) != 0) return 0;
  return S_ISDIR(status.st_mode) ? kDirectoryAttribute : 0;
}

}  // namespace platform
