#pragma once

#include <string>

namespace platform {

#ifdef _WIN32
constexpr char kPathSeparator = '\\';
#else
constexpr char kPathSeparator = '/';
#endif

// The attribute word of a path: bit 4 (value 16) for a directory; 0 when the
// query fails. Only the directory bit is reported here.
constexpr unsigned kDirectoryAttribute = 16;
unsigned FileAttributes(const std::string& path);

}  // namespace platform
