#include "platform/file_queries.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {
bool Status(const std::string& path, struct stat& status) {
  return ::stat(path.c_str(), &status) == 0;
}
}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first, second;
  return Status(a, first) && Status(b, second) && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool RenameFile(const std::string& from, const std::string& to, std::string& reason) {
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  reason = std::strerror(errno);
  return false;
}

bool OrdinaryFileExists(const std::string& path) {
  struct stat status;
  return Status(path, status) && S_ISREG(status.st_mode);
}

}  // namespace platform
