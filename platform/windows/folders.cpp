/*
 * Makes a folder, counting one that already stands there as success. The error is saved before the
 * attribute query, which could overwrite it.
 */
#include "platform/folders.h"

#include "platform/windows/system_error.h"
#include "platform/windows/windows_api.h"

namespace platform {

bool MakeFolder(const std::string& path, std::string& reason) {
  if (CreateDirectoryA(path.c_str(), nullptr)) return true;
  const DWORD error = GetLastError();
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return true;
  reason = SystemErrorText(error);
  return false;
}

}  // namespace platform
