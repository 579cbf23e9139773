#pragma once
// The generator tests' scratch folder, and whole files read and written by path.

#include <fstream>
#include <iterator>
#include <string>

#include "tests/platform/temp_directory.h"

namespace kalimbo {

using ScratchDir = ::TempDirectory;

inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace kalimbo
