/*
 * Asks for the size first, terminating null included, then fetches the path into such a buffer;
 * failure gives an empty string.
 */
#include "platform/current_directory.h"

#include <vector>

#include "platform/windows/windows_api.h"

namespace platform {

std::string CurrentDirectory() {
  const DWORD size = GetCurrentDirectoryA(0, nullptr);
  if (size == 0) return "";
  std::vector<char> buffer(size);
  if (GetCurrentDirectoryA(size, buffer.data()) == 0) return "";
  return buffer.data();
}

}  // namespace platform
