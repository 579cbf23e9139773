/*
 * Makes one folder and counts one that is already there as success.
 */
#include "platform/folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace platform {

bool MakeFolder(const std::string& path, std::string& reason) {
  if (::mkdir(path.c_str(), 0777) == 0) return true;
  // Kept now, since the stat below may overwrite errno with a reason of its own.
  const int error = errno;
  struct stat status;
  if (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return true;
  reason = std::strerror(error);
  return false;
}

}  // namespace platform
