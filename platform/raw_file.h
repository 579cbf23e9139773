#pragma once
// Raw byte files. Inputs are opened read-only; created files are created or
// truncated with mode 0666 less the umask. Every failure keeps the system's
// reason for the caller to tell.

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class RawFile {
 public:
  RawFile() = default;
  RawFile(const RawFile&) = delete;
  RawFile& operator=(const RawFile&) = delete;
  RawFile(RawFile&& other) noexcept;
  RawFile& operator=(RawFile&& other) noexcept;
  ~RawFile();

  // Regular files only: whatever else stands at the path (a FIFO, a device,
  // a directory put there after a search) is refused without waiting.
  bool OpenRead(const std::string& path);
  bool Create(const std::string& path);      // create or truncate, write only
  bool OpenAppend(const std::string& path);  // existing file only, O_APPEND, read and write
  // A file without a name, in memory, holding these bytes and open for
  // reading from its first: bytes made on the fly, read as a file is.
  bool OpenInMemory(const void* bytes, size_t count);
  // A file without a name, on disk in the system's temporary folder, open
  // for reading and writing and gone once closed: room for more bytes than
  // memory should hold (a recording from a pipe, an output on its way to one).
  bool CreateTemporary();
  // A file without a name in `folder`, open for reading and writing, gone
  // once closed unless LinkAs gives it a name first. False where the system
  // or the folder's file system has no such files (Windows, some network and
  // removable file systems).
  bool CreateUnnamed(const std::string& folder);
  // Gives the open file of CreateUnnamed the name `path`, which must be
  // free: false with AlreadyExists() where something stands there.
  bool LinkAs(const std::string& path);
  // A second handle on the file `other` has open. It shares the position, so
  // it is for reads by position; its failures are its own.
  bool Duplicate(const RawFile& other);
  bool IsOpen() const { return fd_ >= 0; }

  // Up to `count` bytes; fewer only at end of file or on failure (Failed()).
  size_t Read(void* buffer, size_t count);
  // All `count` bytes, or false on failure.
  bool Write(const void* buffer, size_t count);
  // Reads and writes by position may move the position too (they do on Windows).
  bool ReadAt(uint64_t offset, void* buffer, size_t count, size_t& delivered);
  // All `count` bytes at `offset`; false on failure.
  bool WriteAt(uint64_t offset, const void* buffer, size_t count);
  // WriteAt for several threads at once, each at bytes of its own: a failure
  // is told by the result alone.
  bool WriteAtShared(uint64_t offset, const void* buffer, size_t count) const;
  // ReadAt for several threads at once: a failure is told by the result alone.
  bool ReadAtShared(uint64_t offset, void* buffer, size_t count, size_t& delivered) const;
  bool Size(uint64_t& size);
  // Back to the first byte, for reads one after another.
  bool Rewind();
  bool Truncate(uint64_t size);
  // Starts writing the bytes written so far to disk and returns at once; a
  // hint, never a failure, and nothing where the system has no such hint.
  void StartWriteBack() const;
  // An exclusive lock on the whole file until it is closed; waits for it.
  bool Lock();
  bool Close();

  // A failure is kept until the next open.
  bool Failed() const { return error_ != 0; }
  // The system's reason for the last failure, e.g. "Permission denied".
  std::string ErrorText() const;
  // Its number, the system's own (errno on POSIX), for callers that sort
  // failures by kind; not one of the system's for a path that is no
  // regular file, which NotRegularFile() tells.
  int ErrorNumber() const { return error_; }
  bool NotRegularFile() const;
  bool AlreadyExists() const;

 private:
  bool Open(const std::string& path, int flags);

  int fd_ = -1;
  int error_ = 0;
};

}  // namespace platform
