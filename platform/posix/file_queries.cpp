#include "platform/file_queries.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/posix/close_later.h"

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

// A file replaced is held through the rename and let go later: its room is
// freed when its last name and handle are gone, which for a long file, and
// on disks told of every freed block, takes long. The hold opens nothing:
// no device or FIFO that may stand there is opened.
bool RenameFile(const std::string& from, const std::string& to, std::string& reason) {
  const int replaced = ::open(to.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  const bool renamed = std::rename(from.c_str(), to.c_str()) == 0;
  if (!renamed) reason = std::strerror(errno);
  if (replaced >= 0) renamed ? CloseLater(replaced) : void(::close(replaced));
  return renamed;
}

bool OrdinaryFileExists(const std::string& path) {
  struct stat status;
  return Status(path, status) && S_ISREG(status.st_mode);
}

}  // namespace platform
