/*
 * Reduces the system's attributes to kDirectoryAttribute or 0; a path that cannot be queried also
 * gives 0.
 */
#include "platform/paths.h"

#include "platform/windows/windows_api.h"

namespace platform {

unsigned FileAttributes(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return 0;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? kDirectoryAttribute : 0;
}

}  // namespace platform
