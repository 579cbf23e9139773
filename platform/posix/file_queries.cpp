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

std::optional<FileIdentity> IdentityOf(const std::string& path) {
  struct stat status;
  if (!Status(path, status)) return std::nullopt;
  return FileIdentity{uint64_t(status.st_dev), uint64_t(status.st_ino)};
}

bool SameFile(const std::string& a, const std::string& b) {
  const std::optional<FileIdentity> first = IdentityOf(a);
  return first && IdentityOf(b) == first;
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
