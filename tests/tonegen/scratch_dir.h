/*
 * Gives a test its own place for files, with helpers that write and read them whole and list what
 * is there.
 */
#pragma once
// A fresh directory under the system's temporary folder, removed with
// everything in it when the test ends.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace tonegen {

class ScratchDir {
 public:
  ScratchDir() {
    // mkdtemp replaces the X's in place, so it needs a writable string and not a literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "kalimbo-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~ScratchDir() { std::filesystem::remove_all(path_); }
  // With a copy, the first of the two to go would delete the other's files.
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
      names.insert(entry.path().filename().string());
    return names;
  }

 private:
  std::string path_;
};

// A file that cannot be opened reads as an empty string.
inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace tonegen
