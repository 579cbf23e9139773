#pragma once
// A fresh directory under /tmp for one test, removed with all it holds.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>

// A new, empty folder named `stem` and a few more characters in `directory`
// (on Windows in the system's temporary folder); empty text when none could
// be made.
inline std::string NewTempDirectory(const std::string& directory, const std::string& stem) {
#ifdef _WIN32
  (void)directory;
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto candidate = std::filesystem::temp_directory_path() / (stem + std::to_string(random()));
    std::error_code failed;
    if (std::filesystem::create_directory(candidate, failed)) return candidate.string();
  }
  return "";
#else
  std::string pattern = directory + "/" + stem + "XXXXXX";
  return ::mkdtemp(pattern.data()) != nullptr ? pattern : "";
#endif
}

// The names in a folder, hidden ones included: what a run left behind.
inline std::set<std::string> FileNamesIn(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.insert(entry.path().filename().string());
  return names;
}

class TempDirectory {
 public:
  TempDirectory() : path_(NewTempDirectory("/tmp", "vsa-test-")) {}
  ~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(*this / name, std::ios::binary) << bytes;
  }
  std::set<std::string> Names() const { return FileNamesIn(path_); }
  std::string Read(const std::string& name) const {
    std::ifstream file(*this / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

 private:
  std::string path_;
};
