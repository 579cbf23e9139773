#pragma once
// Files by their names: identity, existence, removal and renaming.

#include <string>

namespace platform {

// True when both paths name the same existing file (device and inode).
bool SameFile(const std::string& a, const std::string& b);
bool RemoveFile(const std::string& path);
// Gives the file `from` the name `to` in one step, replacing a file of that
// name; false with the system's reason.
bool RenameFile(const std::string& from, const std::string& to, std::string& reason);
// Whether an ordinary file of this name exists (the log's start-up search).
bool OrdinaryFileExists(const std::string& path);

}  // namespace platform
