#pragma once
// Files a run has met, by their identity (platform::FileIdentity), each with
// the name it was met under. One identity is taken per file added and per
// file looked up, so checking every file of a run against all the others
// stays linear in their number.

#include <string>
#include <unordered_map>

#include "platform/file_queries.h"

namespace kit {

class FileIdentityTable {
 public:
  // Records the file `path` names under `name`; nothing when no file is there
  // or the file is recorded already (its first name stays).
  void Add(const std::string& path, const std::string& name);
  // The name the file `path` names was recorded under; nullptr when it was not.
  const std::string* Find(const std::string& path) const;
  const std::string* Find(const platform::FileIdentity& identity) const;

 private:
  std::unordered_map<platform::FileIdentity, std::string, platform::FileIdentityHash> names_;
};

}  // namespace kit
