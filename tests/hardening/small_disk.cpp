/*
 * Mounts a size-limited tmpfs for as long as the object lives. The constructor first moves the
 * process into its own mount namespace, then mounts; a failed step leaves its reason in problem_,
 * which also tells the destructor whether there is anything to unmount.
 */
#include "tests/hardening/small_disk.h"

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace hardening {

namespace {

// Once per process: mounts made from here on stay in this process and its children.
std::string PrivateMounts() {
  static const std::string problem = [] {
    if (::unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
    // A new namespace can inherit shared propagation, through which later mounts would still reach
    // the parent.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      return std::string("private mounts: ") + std::strerror(errno);
    return std::string();
  }();
  return problem;
}

}  // namespace

SmallDisk::SmallDisk(const std::string& mount_point, size_t bytes) : mount_point_(mount_point) {
  problem_ = PrivateMounts();
  if (!problem_.empty()) return;
  std::filesystem::create_directories(mount_point);
  const std::string options = "size=" + std::to_string(bytes);
  if (::mount("tmpfs", mount_point.c_str(), "tmpfs", 0, options.c_str()) != 0)
    problem_ = std::string("mount tmpfs: ") + std::strerror(errno);
}

SmallDisk::~SmallDisk() {
  // Detaching works even while files on the mount are open.
  if (problem_.empty()) ::umount2(mount_point_.c_str(), MNT_DETACH);
}

}  // namespace hardening
