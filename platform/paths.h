#pragma once

#include <string>

namespace platform {

constexpr char kPathSeparator = '/';

// The attribute word of a path: bit 4 (value 16) for a directory; 0 when the
// query fails. Only the directory bit is reported here.
constexpr unsigned kDirectoryAttribute = 16;
unsigned FileAttributes(const std::string& path);

// The last component of a path, trailing separators ignored.
std::string BaseName(std::string path);
// `name` in the directory `dir`, with one separator between them.
std::string InDirectory(const std::string& dir, const std::string& name);

}  // namespace platform
