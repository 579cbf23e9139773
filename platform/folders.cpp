#include "platform/folders.h"

#include "platform/path_text.h"

namespace platform {

// Each prefix ending before a separator is made in turn; MakeFolder is the
// one step the system takes.
bool MakeFolders(const std::string& path, std::string& reason) {
  for (size_t end = 1; end <= path.size(); ++end) {
    if (end < path.size() && !IsPathSeparator(path[end])) continue;
    if (IsPathSeparator(path[end - 1])) continue;
    if (!MakeFolder(path.substr(0, end), reason)) return false;
  }
  return true;
}

}  // namespace platform
