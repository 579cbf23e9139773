/*
 * Lists the files matching a pattern, leaving out folders and hidden, system or device entries.
 * The DirectorySearch constructor collects the whole list, sorted by name, and Next hands it out
 * one by one, so files created or removed meanwhile do not disturb a search under way.
 */
#include "platform/directory_search.h"

#include <algorithm>
#include <cstdint>

#include "platform/windows/windows_api.h"

namespace platform {

namespace {

constexpr DWORD kNeverMatched = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN |
                                FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE;

// The system's own wildcard rules, on the pattern as typed; at most `most` matches.
std::vector<FoundFile> ListMatches(const std::string& pattern, size_t most) {
  std::vector<FoundFile> matches;
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return matches;
  // FindFirstFileA has already filled in the first entry, so it is examined before another is
  // asked for.
  do {
    if ((found.dwFileAttributes & kNeverMatched) == 0) {
      // The size comes in two 32-bit halves: high 1 and low 5 make 4294967301.
      const uint64_t size = (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
      matches.push_back({found.cFileName, size});
    }
  } while (matches.size() < most && FindNextFileA(search, &found));
  FindClose(search);
  std::sort(matches.begin(), matches.end(),
            [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
  return matches;
}

}  // namespace

DirectorySearch::DirectorySearch(const std::string& pattern) : matches_(ListMatches(pattern, SIZE_MAX)) {}

bool DirectorySearch::Next(FoundFile& found) {
  if (next_ >= matches_.size()) return false;
  found = matches_[next_++];
  return true;
}

bool MatchesAnyFile(const std::string& pattern) { return !ListMatches(pattern, 1).empty(); }

}  // namespace platform
