/*
 * Wraps one POSIX descriptor: each way of opening closes the one held before, clears the error and
 * leaves either an open descriptor or -1 with the reason in error_. Reads and writes loop over
 * partial transfers and start again after a signal. A failure recorded in error_ stays through
 * later successes until the next open. The Shared methods leave the object untouched, so several
 * threads can use them on one file.
 */
#include "platform/raw_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/posix/retry_interrupted.h"

namespace platform {

namespace {

constexpr mode_t kCreatedFileMode = 0666;  // less the umask
// Not an errno value: what OpenRead tells of a path that is no regular file.
constexpr int kNotRegularFile = -1;

}  // namespace

RawFile::~RawFile() {
  if (IsOpen()) ::close(fd_);
}

bool RawFile::Open(const std::string& path, int flags) {
  if (IsOpen()) Close();
  error_ = 0;
  fd_ = RetryInterrupted([&] { return ::open(path.c_str(), flags | O_CLOEXEC, kCreatedFileMode); });
  if (fd_ < 0) error_ = errno;
  return IsOpen();
}

// Opening never waits: a FIFO put where a file was found opens at once and
// is then refused like any other file that is not regular.
bool RawFile::OpenRead(const std::string& path) {
  if (!Open(path, O_RDONLY | O_NONBLOCK)) return false;
  struct stat status;
  // Asked of the descriptor, not the path, so the file checked is the file that will be read even
  // if the path is replaced meanwhile.
  if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    error_ = kNotRegularFile;
    return false;
  }
  ::fcntl(fd_, F_SETFL, O_RDONLY);
  return true;
}

bool RawFile::Duplicate(const RawFile& other) {
  if (IsOpen()) Close();
  error_ = 0;
  fd_ = ::fcntl(other.fd_, F_DUPFD_CLOEXEC, 0);
  if (fd_ < 0) error_ = errno;
  return IsOpen();
}

// The lock belongs to the open file description, which a handle made by Duplicate shares, so it
// lasts until the last such handle is closed.
bool RawFile::Lock() {
  if (RetryInterrupted([&] { return ::flock(fd_, LOCK_EX); }) == 0) return true;
  error_ = errno;
  return false;
}

bool RawFile::Create(const std::string& path) { return Open(path, O_WRONLY | O_CREAT | O_TRUNC); }

// On Linux O_APPEND sends each write to the end of the file, WriteAt included, whatever offset it
// is given.
bool RawFile::OpenAppend(const std::string& path) { return Open(path, O_RDWR | O_APPEND); }

bool RawFile::OpenInMemory(const void* bytes, size_t count) {
  if (IsOpen()) Close();
  error_ = 0;
  fd_ = ::memfd_create("in-memory", MFD_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    return false;
  }
  // Writing left the position at the end; without the seek the first Read would find nothing.
  if (Write(bytes, count) && ::lseek(fd_, 0, SEEK_SET) == 0) return true;
  // A failed Write has stored its reason already; only a failed lseek leaves error_ at 0.
  if (error_ == 0) error_ = errno;
  ::close(fd_);
  fd_ = -1;
  return false;
}

namespace {

std::string TemporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && folder[0] != '\0' ? folder : "/tmp";
}

int OpenUnnamed(const std::string& folder, mode_t mode) {
  return RetryInterrupted([&] { return ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode); });
}

// An unnamed file is linked through its entry in /proc: linking by the
// descriptor itself takes a privilege.
std::string ProcEntry(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Found out once and kept, so the second call in CreateUnnamed makes no system call and leaves
// errno as the failed open set it.
bool CanLinkUnnamed() {
  static const bool can = ::access("/proc/self/fd", X_OK) == 0;
  return can;
}

}  // namespace

// O_TMPFILE where the file system has it; elsewhere a name removed at once.
bool RawFile::CreateTemporary() {
  if (IsOpen()) Close();
  error_ = 0;
  const std::string folder = TemporaryFolder();
  fd_ = OpenUnnamed(folder, kCreatedFileMode);
  if (fd_ >= 0) return true;
  // mkostemp replaces the six X in place, so the unlink below removes the name really made.
  std::string name = folder + "/.vsa-XXXXXX";
  fd_ = ::mkostemp(&name[0], O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    return false;
  }
  ::unlink(name.c_str());
  return true;
}

bool RawFile::CreateUnnamed(const std::string& folder) {
  if (IsOpen()) Close();
  error_ = 0;
  fd_ = CanLinkUnnamed() ? OpenUnnamed(folder, kCreatedFileMode) : -1;
  if (fd_ < 0) error_ = CanLinkUnnamed() ? errno : EOPNOTSUPP;
  return IsOpen();
}

bool RawFile::LinkAs(const std::string& path) {
  // The /proc entry is a symbolic link: without AT_SYMLINK_FOLLOW the link itself would be the
  // source, not the file behind it. linkat never replaces, so a taken path fails with EEXIST,
  // which AlreadyExists tells.
  if (::linkat(AT_FDCWD, ProcEntry(fd_).c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  error_ = errno;
  return false;
}

size_t RawFile::Read(void* buffer, size_t count) {
  size_t delivered = 0;
  while (delivered < count) {
    const ssize_t got = RetryInterrupted(
        [&] { return ::read(fd_, static_cast<char*>(buffer) + delivered, count - delivered); });
    if (got < 0) error_ = errno;
    // 0 is end of file, no failure: asked for 10 bytes with 4 left, Read returns 4 and leaves
    // error_ as it was.
    if (got <= 0) break;
    delivered += static_cast<size_t>(got);
  }
  return delivered;
}

bool RawFile::Write(const void* buffer, size_t count) {
  size_t done = 0;
  while (done < count) {
    const ssize_t put = RetryInterrupted(
        [&] { return ::write(fd_, static_cast<const char*>(buffer) + done, count - done); });
    if (put < 0) {
      error_ = errno;
      return false;
    }
    done += static_cast<size_t>(put);
  }
  return true;
}

bool RawFile::ReadAt(uint64_t offset, void* buffer, size_t count, size_t& delivered) {
  if (ReadAtShared(offset, buffer, count, delivered)) return true;
  error_ = errno;
  return false;
}

// End of file is a success: 10 bytes asked at offset 100 of a 104-byte file give true with
// delivered 4. After a failure delivered still counts the bytes read before it.
bool RawFile::ReadAtShared(uint64_t offset, void* buffer, size_t count, size_t& delivered) const {
  delivered = 0;
  while (delivered < count) {
    const ssize_t got = RetryInterrupted([&] {
      return ::pread(fd_, static_cast<char*>(buffer) + delivered, count - delivered,
                     static_cast<off_t>(offset + delivered));
    });
    if (got < 0) return false;
    if (got == 0) break;
    delivered += static_cast<size_t>(got);
  }
  return true;
}

bool RawFile::WriteAt(uint64_t offset, const void* buffer, size_t count) {
  if (WriteAtShared(offset, buffer, count)) return true;
  error_ = errno;
  return false;
}

// pwrite takes its offset with each call and leaves the position alone, so threads writing
// separate ranges do not disturb one another.
bool RawFile::WriteAtShared(uint64_t offset, const void* buffer, size_t count) const {
  size_t done = 0;
  while (done < count) {
    const ssize_t put = RetryInterrupted([&] {
      return ::pwrite(fd_, static_cast<const char*>(buffer) + done, count - done,
                      static_cast<off_t>(offset + done));
    });
    if (put < 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

bool RawFile::Size(uint64_t& size) {
  struct stat status;
  if (::fstat(fd_, &status) != 0) {
    error_ = errno;
    return false;
  }
  size = static_cast<uint64_t>(status.st_size);
  return true;
}

bool RawFile::Rewind() {
  if (::lseek(fd_, 0, SEEK_SET) != 0) {
    error_ = errno;
    return false;
  }
  return true;
}

bool RawFile::Truncate(uint64_t size) {
  if (RetryInterrupted([&] { return ::ftruncate(fd_, static_cast<off_t>(size)); }) != 0) {
    error_ = errno;
    return false;
  }
  return true;
}

void RawFile::StartWriteBack() const {
#ifdef SYNC_FILE_RANGE_WRITE
  ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

bool RawFile::Close() {
  if (!IsOpen()) return !Failed();
  // Not retried: Linux releases the descriptor even when close is interrupted.
  const bool closed = ::close(fd_) == 0;
  if (!closed) error_ = errno;
  fd_ = -1;
  // Tells of this close alone: an earlier failed write shows only in Failed().
  return closed;
}

bool RawFile::NotRegularFile() const { return error_ == kNotRegularFile; }

bool RawFile::AlreadyExists() const { return error_ == EEXIST; }

std::string RawFile::ErrorText() const {
  return error_ == kNotRegularFile ? "Not a regular file" : std::strerror(error_);
}

}  // namespace platform
