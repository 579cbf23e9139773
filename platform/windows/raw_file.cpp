#include "platform/raw_file.h"

#include <fcntl.h>
#include <io.h>

#include "platform/path_text.h"
#include "platform/windows/system_error.h"
#include "platform/windows/windows_api.h"

// The descriptor is the C runtime's wrapper of a Win32 handle, opened binary;
// every transfer goes to the handle itself, so no byte is ever translated.
namespace platform {

namespace {

// Not a system error code: what OpenRead tells of a path that is no file.
constexpr int kNotRegularFile = -1;
constexpr int kRead = 0, kCreate = 1, kAppend = 2;
constexpr DWORD kAnySharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD kMostPerCall = 1u << 30;

HANDLE HandleOf(int fd) {
  return fd < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

DWORD Chunk(size_t left) { return left < kMostPerCall ? static_cast<DWORD>(left) : kMostPerCall; }

OVERLAPPED At(uint64_t offset) {
  OVERLAPPED position{};
  position.Offset = static_cast<DWORD>(offset);
  position.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return position;
}

// Hidden files keep their names starting with '.', as on POSIX, and carry
// the attribute too; a hidden file must be re-created with it.
DWORD CreatedAttributes(const std::string& path) {
  return HasHiddenName(path) ? FILE_ATTRIBUTE_HIDDEN : FILE_ATTRIBUTE_NORMAL;
}

HANDLE OpenHandle(const std::string& path, int mode) {
  switch (mode) {
    case kRead:
      return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    case kCreate:
      // Deletable while open: a way out of the process removes an unfinished file.
      return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
                         CreatedAttributes(path), nullptr);
    default:
      return CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, kAnySharing, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
}

// The C runtime's descriptor of a new handle, or -1 with `error` set.
int Descriptor(HANDLE handle, bool read_only, int& error) {
  if (handle == INVALID_HANDLE_VALUE) {
    error = static_cast<int>(GetLastError());
    return -1;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | (read_only ? _O_RDONLY : 0));
  if (fd < 0) {
    CloseHandle(handle);
    error = ERROR_TOO_MANY_OPEN_FILES;
  }
  return fd;
}

}  // namespace

RawFile::~RawFile() {
  if (IsOpen()) _close(fd_);
}

bool RawFile::Open(const std::string& path, int mode) {
  if (IsOpen()) Close();
  error_ = 0;
  fd_ = Descriptor(OpenHandle(path, mode), mode == kRead, error_);
  return IsOpen();
}

// A handle of its own on the same file: a positioned read moves a Windows
// handle's position, which the other handle's reads must not see.
bool RawFile::Duplicate(const RawFile& other) {
  if (IsOpen()) Close();
  error_ = 0;
  fd_ = Descriptor(ReOpenFile(HandleOf(other.fd_), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, 0), true,
                   error_);
  return IsOpen();
}

// A folder, or a device such as NUL or CON, is refused like any other file
// that is not an ordinary one, and opening never waits for it.
bool RawFile::OpenRead(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    if (IsOpen()) Close();
    error_ = kNotRegularFile;
    return false;
  }
  if (!Open(path, kRead)) return false;
  if (GetFileType(HandleOf(fd_)) != FILE_TYPE_DISK) {
    _close(fd_);
    fd_ = -1;
    error_ = kNotRegularFile;
    return false;
  }
  return true;
}

bool RawFile::Lock() {
  OVERLAPPED whole{};
  if (LockFileEx(HandleOf(fd_), LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) return true;
  error_ = static_cast<int>(GetLastError());
  return false;
}

bool RawFile::Create(const std::string& path) { return Open(path, kCreate); }

// A file of the system's temporary folder that goes with its last handle.
bool RawFile::CreateTemporary() {
  if (IsOpen()) Close();
  error_ = 0;
  char folder[MAX_PATH + 1], name[MAX_PATH + 1];
  if (GetTempPathA(sizeof folder, folder) == 0 || GetTempFileNameA(folder, "vsa", 0, name) == 0) {
    error_ = static_cast<int>(GetLastError());
    return false;
  }
  fd_ = Descriptor(CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr),
                   false, error_);
  if (!IsOpen()) DeleteFileA(name);
  return IsOpen();
}

// A file that could take a name later would have to be one with a name now.
bool RawFile::CreateUnnamed(const std::string&) {
  if (IsOpen()) Close();
  error_ = ERROR_NOT_SUPPORTED;
  return false;
}

bool RawFile::LinkAs(const std::string&) {
  error_ = ERROR_NOT_SUPPORTED;
  return false;
}

// The bytes written into a temporary file, then read from its first.
bool RawFile::OpenInMemory(const void* bytes, size_t count) {
  if (!CreateTemporary()) return false;
  LARGE_INTEGER first{};
  if (Write(bytes, count) && SetFilePointerEx(HandleOf(fd_), first, nullptr, FILE_BEGIN)) return true;
  if (error_ == 0) error_ = static_cast<int>(GetLastError());
  Close();
  return false;
}

bool RawFile::OpenAppend(const std::string& path) { return Open(path, kAppend); }

size_t RawFile::Read(void* buffer, size_t count) {
  size_t delivered = 0;
  while (delivered < count) {
    DWORD got = 0;
    if (!ReadFile(HandleOf(fd_), static_cast<char*>(buffer) + delivered, Chunk(count - delivered), &got,
                  nullptr)) {
      error_ = static_cast<int>(GetLastError());
      break;
    }
    if (got == 0) break;
    delivered += got;
  }
  return delivered;
}

// Files are only ever written at their end (created ones from empty, the
// log by appending): every write goes to the end of the file, as O_APPEND
// does, also when another process has appended since.
bool RawFile::Write(const void* buffer, size_t count) {
  size_t done = 0;
  while (done < count) {
    OVERLAPPED at_end = At(~uint64_t{0});
    DWORD put = 0;
    if (!WriteFile(HandleOf(fd_), static_cast<const char*>(buffer) + done, Chunk(count - done), &put,
                   &at_end)) {
      error_ = static_cast<int>(GetLastError());
      return false;
    }
    done += put;
  }
  return true;
}

bool RawFile::WriteAt(uint64_t offset, const void* buffer, size_t count) {
  if (WriteAtShared(offset, buffer, count)) return true;
  error_ = static_cast<int>(GetLastError());
  return false;
}

bool RawFile::WriteAtShared(uint64_t offset, const void* buffer, size_t count) const {
  size_t done = 0;
  while (done < count) {
    OVERLAPPED position = At(offset + done);
    DWORD put = 0;
    if (!WriteFile(HandleOf(fd_), static_cast<const char*>(buffer) + done, Chunk(count - done), &put, &position))
      return false;
    done += put;
  }
  return true;
}

bool RawFile::ReadAt(uint64_t offset, void* buffer, size_t count, size_t& delivered) {
  if (ReadAtShared(offset, buffer, count, delivered)) return true;
  error_ = static_cast<int>(GetLastError());
  return false;
}

bool RawFile::ReadAtShared(uint64_t offset, void* buffer, size_t count, size_t& delivered) const {
  delivered = 0;
  while (delivered < count) {
    OVERLAPPED position = At(offset + delivered);
    DWORD got = 0;
    if (!ReadFile(HandleOf(fd_), static_cast<char*>(buffer) + delivered, Chunk(count - delivered), &got,
                  &position)) {
      if (GetLastError() == ERROR_HANDLE_EOF) break;
      return false;
    }
    if (got == 0) break;
    delivered += got;
  }
  return true;
}

bool RawFile::Size(uint64_t& size) {
  LARGE_INTEGER length;
  if (!GetFileSizeEx(HandleOf(fd_), &length)) {
    error_ = static_cast<int>(GetLastError());
    return false;
  }
  size = static_cast<uint64_t>(length.QuadPart);
  return true;
}

bool RawFile::Rewind() {
  LARGE_INTEGER start{};
  if (!SetFilePointerEx(HandleOf(fd_), start, nullptr, FILE_BEGIN)) {
    error_ = static_cast<int>(GetLastError());
    return false;
  }
  return true;
}

bool RawFile::Truncate(uint64_t size) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
  if (!SetFileInformationByHandle(HandleOf(fd_), FileEndOfFileInfo, &end, sizeof end)) {
    error_ = static_cast<int>(GetLastError());
    return false;
  }
  return true;
}

void RawFile::StartWriteBack() const {}

bool RawFile::Close() {
  if (!IsOpen()) return !Failed();
  const bool closed = _close(fd_) == 0;
  if (!closed) error_ = static_cast<int>(GetLastError());
  fd_ = -1;
  return closed;
}

bool RawFile::NotRegularFile() const { return error_ == kNotRegularFile; }

bool RawFile::AlreadyExists() const { return error_ == ERROR_ALREADY_EXISTS || error_ == ERROR_FILE_EXISTS; }

std::string RawFile::ErrorText() const {
  return error_ == kNotRegularFile ? "Not a regular file" : SystemErrorText(static_cast<unsigned long>(error_));
}

}  // namespace platform
