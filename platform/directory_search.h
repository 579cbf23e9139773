#pragma once
// The directory search: the pattern is split at its last separator; the
// directory part is listed once when the search starts, the last component
// matched with * (any run) and ? (one character), case-sensitively. Only
// ordinary files match (regular files and links to them); names starting
// with '.' are hidden and never match. Matches come in byte order of names.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct FoundFile {
  std::string name;  // without directory
  uint64_t size;     // bytes
};

class DirectorySearch {
 public:
  explicit DirectorySearch(const std::string& pattern);
  // The next match, or false when the search is exhausted.
  bool Next(FoundFile& found);

 private:
  std::vector<FoundFile> matches_;
  size_t next_ = 0;
};

// Whether a search for `pattern` would find anything, without listing more
// than the first match.
bool MatchesAnyFile(const std::string& pattern);

bool WildcardMatch(const std::string& pattern, const std::string& name);

}  // namespace platform
