#pragma once
// A file the module could not open or read, as the system said it: raised
// to Python as the OSError subclass of its number (FileNotFoundError,
// PermissionError, IsADirectoryError, ...).

#include <stdexcept>
#include <string>

#include "platform/raw_file.h"

namespace vsa_python {

struct FileFailure : std::runtime_error {
  FileFailure(int number, const std::string& reason, const std::string& path)
      : std::runtime_error(reason), number(number), path(path) {}
  int number;  // errno; 0 for a path that is no regular file
  std::string path;
};

// The failure `file` keeps after an open or a read of `path`.
[[noreturn]] void ThrowFileFailure(const platform::RawFile& file, const std::string& path);

}  // namespace vsa_python
