#pragma once
// Making folders.

#include <string>

namespace platform {

// One folder, its parent standing; true also when a folder stands there.
bool MakeFolder(const std::string& path, std::string& reason);

// `path` and every folder above it that is missing, as `mkdir -p` does; one
// that stands already is fine, also when another thread made it a moment
// ago. False with the system's reason.
bool MakeFolders(const std::string& path, std::string& reason);

}  // namespace platform
