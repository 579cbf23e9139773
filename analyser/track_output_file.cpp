/*
 * Writes the content under an unused name beside the target, then renames it over the target as
 * the last step. Failures after the temporary file is created go through Abandon, which removes it
 * and passes on the reason.
 */
#include "analyser/track_output_file.h"

#include <filesystem>
#include <system_error>

#include "platform/paths.h"
#include "platform/raw_file.h"

namespace analyser {
namespace {

// ".NAME.partN" beside NAME, with the first N no file has.
std::string FreeTemporaryName(const std::string& path) {
  const size_t slash = path.rfind(platform::kPathSeparator);
  // A path without a separator has its name at 0. With "/" as separator, "out/a.txt" gives the
  // stem "out/.a.txt.part".
  const size_t name_at = slash == std::string::npos ? 0 : slash + 1;
  const std::string stem = path.substr(0, name_at) + "." + path.substr(name_at) + ".part";
  std::error_code ignored;
  for (unsigned n = 0;; ++n) {
    const std::string candidate = stem + std::to_string(n);
    // symlink_status doesn't follow links, so a dangling link also counts as a name in use.
    if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ignored))) {
      return candidate;
    }
  }
}

bool Abandon(const std::string& temporary, const std::string& why, std::string& reason) {
  reason = why;
  platform::RemoveFile(temporary);
  return false;
}

}  // namespace

bool WriteWholeFile(const std::string& path, const std::string& content, std::string& reason) {
  const std::string temporary = FreeTemporaryName(path);
  platform::RawFile file;
  // Nothing has been created yet, so there is nothing to remove.
  if (!file.Create(temporary)) {
    reason = file.ErrorText();
    return false;
  }
  // Closing comes before the rename, so an error reported only on closing still leaves the target
  // untouched.
  if (!file.Write(content.data(), content.size()) || !file.Close()) {
    return Abandon(temporary, file.ErrorText(), reason);
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) return Abandon(temporary, error.message(), reason);
  return true;
}

}  // namespace analyser
