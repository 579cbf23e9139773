#include "python/file_failure.h"

#include <cerrno>

#include "kit/console_kit.h"

namespace vsa_python {

// A directory opens for reading, and is then refused as no regular file.
void ThrowFileFailure(const platform::RawFile& file, const std::string& path) {
  if (file.NotRegularFile() && kit::IsDirectory(path)) throw FileFailure(EISDIR, "Is a directory", path);
  if (file.NotRegularFile()) throw FileFailure(0, "Not a regular file", path);
  throw FileFailure(file.ErrorNumber(), file.ErrorText(), path);
}

}  // namespace vsa_python
