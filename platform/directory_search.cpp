/*
 * Lists a directory once, in the constructor, and keeps the sorted matches; Next then only walks
 * that list. Files that appear or vanish later do not change a running search.
 */
#include "platform/directory_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/paths.h"

namespace platform {

namespace {

struct SplitPattern {
  std::string directory;
  std::string name_pattern;
};

// The separator stays with the directory, so "/a*" lists "/" and not an empty name. A pattern
// without one searches ".".
SplitPattern Split(const std::string& pattern) {
  const size_t last_separator = pattern.rfind(kPathSeparator);
  if (last_separator == std::string::npos) return {".", pattern};
  return {pattern.substr(0, last_separator + 1), pattern.substr(last_separator + 1)};
}

bool IsHidden(const char* name) { return name[0] == '.'; }

// Regular files and links to them; the file itself is never opened.
bool OrdinaryFileIn(int directory, const char* name, uint64_t& size) {
  struct stat status;
  // Looked up relative to the open listing, so no path has to be joined. Flag 0 follows links, and
  // `size` is set only on success.
  if (::fstatat(directory, name, &status, 0) != 0 || !S_ISREG(status.st_mode)) return false;
  size = static_cast<uint64_t>(status.st_size);
  return true;
}

std::vector<FoundFile> ListMatches(const SplitPattern& split) {
  std::vector<FoundFile> matches;
  DIR* listing = ::opendir(split.directory.c_str());
  // A directory that cannot be opened counts as one without matches.
  if (listing == nullptr) return matches;
  while (const struct dirent* entry = ::readdir(listing)) {
    uint64_t size;
    // The cheap tests on the name come first, so only matching names cost a system call.
    if (!IsHidden(entry->d_name) && WildcardMatch(split.name_pattern, entry->d_name) &&
        OrdinaryFileIn(::dirfd(listing), entry->d_name, size)) {
      matches.push_back({entry->d_name, size});
    }
  }
  ::closedir(listing);
  // readdir promises no order.
  std::sort(matches.begin(), matches.end(),
            [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
  return matches;
}

}  // namespace

DirectorySearch::DirectorySearch(const std::string& pattern)
    : matches_(ListMatches(Split(pattern))) {}

bool DirectorySearch::Next(FoundFile& found) {
  if (next_ >= matches_.size()) return false;
  found = matches_[next_++];
  return true;
}

}  // namespace platform
