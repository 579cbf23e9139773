#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace track_test {

// The names in a folder, hidden ones included: what a run left behind.
inline std::set<std::string> FileNames(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

}  // namespace track_test
