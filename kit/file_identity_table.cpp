/*
 * Keys names by the file a path leads to, not by its spelling, so two paths to one file share an
 * entry.
 */
#include "kit/file_identity_table.h"

namespace kit {

void FileIdentityTable::Add(const std::string& path, const std::string& name) {
  if (const auto identity = platform::IdentityOf(path)) names_.emplace(*identity, name);
}

const std::string* FileIdentityTable::Find(const std::string& path) const {
  const auto identity = platform::IdentityOf(path);
  return identity ? Find(*identity) : nullptr;
}

const std::string* FileIdentityTable::Find(const platform::FileIdentity& identity) const {
  const auto found = names_.find(identity);
  // Points into the table: valid while the table lives, and later additions do not move it.
  return found != names_.end() ? &found->second : nullptr;
}

}  // namespace kit
