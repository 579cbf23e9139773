#pragma once
// Files by their names: identity, existence, removal and renaming.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// What tells one file from every other: device and inode here, volume serial
// and file index on Windows. Two names of one file (links, another spelling
// of the path) give the same identity.
struct FileIdentity {
  uint64_t volume;
  uint64_t index;
  bool operator==(const FileIdentity& other) const {
    return volume == other.volume && index == other.index;
  }
  bool operator!=(const FileIdentity& other) const { return !(*this == other); }
};

struct FileIdentityHash {
  size_t operator()(const FileIdentity& id) const {
    return std::hash<uint64_t>()(id.index) ^ (std::hash<uint64_t>()(id.volume) << 1);
  }
};

// The identity of the existing file `path` names; nothing when there is none.
std::optional<FileIdentity> IdentityOf(const std::string& path);

// True when both paths name the same existing file.
bool SameFile(const std::string& a, const std::string& b);
bool RemoveFile(const std::string& path);
// Gives the file `from` the name `to` in one step, replacing a file of that
// name; false with the system's reason.
bool RenameFile(const std::string& from, const std::string& to, std::string& reason);
// Whether an ordinary file of this name exists (the log's start-up search).
bool OrdinaryFileExists(const std::string& path);

}  // namespace platform
