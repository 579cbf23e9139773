/*
 * Identifies, removes, renames and tests for files by path. IdentityOf opens the file briefly to
 * read its volume and index, and SameFile compares two such answers, so different spellings of a
 * path to one file still match.
 */
#include "platform/file_queries.h"

#include "platform/path_text.h"
#include "platform/windows/system_error.h"
#include "platform/windows/windows_api.h"

namespace platform {

namespace {

// Identity is the volume and the file index: st_ino is 0 for every file here.
bool Identity(const std::string& path, BY_HANDLE_FILE_INFORMATION& identity) {
  // Access 0 asks only for metadata, and FILE_FLAG_BACKUP_SEMANTICS is what lets a folder be
  // opened too.
  const HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool known = GetFileInformationByHandle(file, &identity) != 0;
  CloseHandle(file);
  return known;
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::string& path) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!Identity(path, info)) return std::nullopt;
  return FileIdentity{info.dwVolumeSerialNumber,
                      uint64_t(info.nFileIndexHigh) << 32 | info.nFileIndexLow};
}

bool SameFile(const std::string& a, const std::string& b) {
  const std::optional<FileIdentity> first = IdentityOf(a);
  // first is tested on its own because two empty optionals compare equal: two paths that cannot be
  // opened would otherwise count as the same file.
  return first && IdentityOf(b) == first;
}

bool RemoveFile(const std::string& path) { return DeleteFileA(path.c_str()) != 0; }

// A hidden unfinished file that takes a visible name is no longer hidden.
bool RenameFile(const std::string& from, const std::string& to, std::string& reason) {
  if (!MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    reason = SystemErrorText(GetLastError());
    return false;
  }
  // The rename has succeeded by now, so trouble with the attributes from here on does not make it
  // a failure.
  const DWORD attributes = GetFileAttributesA(to.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) != 0 &&
      !HasHiddenName(to)) {
    const DWORD visible = attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN);
    // If hidden was the only attribute, none is left, and FILE_ATTRIBUTE_NORMAL is how Windows
    // expresses that.
    SetFileAttributesA(to.c_str(), visible != 0 ? visible : FILE_ATTRIBUTE_NORMAL);
  }
  return true;
}

bool OrdinaryFileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

}  // namespace platform
