#pragma once
// The report page's files (report/ in the source tree), compiled into the
// tool by cmake/EmbedFiles.cmake.

#include <cstddef>

namespace zolvextrack {

struct EmbeddedFile {
  const char* name;  // "index.html"
  const char* bytes;
  size_t size;
};

extern const EmbeddedFile kReportPageFiles[];
extern const size_t kReportPageFilesCount;

}  // namespace zolvextrack
