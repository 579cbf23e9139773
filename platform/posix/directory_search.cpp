/*
 * Takes a snapshot of the matching files when a search is constructed: the pattern is split into
 * directory and name, the directory is read to its end and the matches are sorted by name. Next
 * only walks that list, so files that come or go later do not change a search under way.
 * MatchesAnyFile takes the same path but stops at the first match.
 */
#include "platform/directory_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>

#include "platform/path_text.h"

namespace platform {

namespace {

struct SplitPattern {
  std::string directory;
  std::string name_pattern;
};

SplitPattern Split(const std::string& pattern) {
  PathParts parts = SplitPath(pattern);
  // opendir needs a folder even when the pattern names none.
  if (parts.directory.empty()) parts.directory = ".";
  return {parts.directory, parts.name};
}

// Regular files and links to them; the file itself is never opened.
bool OrdinaryFileIn(int directory, const char* name, uint64_t& size) {
  struct stat status;
  // Flags of 0 follow a link, so type and size are its target's and a dangling link is left out.
  if (::fstatat(directory, name, &status, 0) != 0 || !S_ISREG(status.st_mode)) return false;
  size = static_cast<uint64_t>(status.st_size);
  return true;
}

// At most `most` of them.
std::vector<FoundFile> ListMatches(const SplitPattern& split, size_t most) {
  std::vector<FoundFile> matches;
  DIR* listing = ::opendir(split.directory.c_str());
  if (listing == nullptr) return matches;
  while (matches.size() < most) {
    const struct dirent* entry = ::readdir(listing);
    if (entry == nullptr) break;
    uint64_t size;
    if (!HasHiddenName(entry->d_name) && WildcardMatch(split.name_pattern, entry->d_name) &&
        OrdinaryFileIn(::dirfd(listing), entry->d_name, size)) {
      matches.push_back({entry->d_name, size});
    }
  }
  ::closedir(listing);
  // readdir promises no order of its own.
  std::sort(matches.begin(), matches.end(),
            [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
  return matches;
}

}  // namespace

DirectorySearch::DirectorySearch(const std::string& pattern)
    : matches_(ListMatches(Split(pattern), SIZE_MAX)) {}

bool DirectorySearch::Next(FoundFile& found) {
  if (next_ >= matches_.size()) return false;
  found = matches_[next_++];
  return true;
}

bool MatchesAnyFile(const std::string& pattern) { return !ListMatches(Split(pattern), 1).empty(); }

}  // namespace platform
