#pragma once

#include <string>

namespace analyser {

// Writes `content` to `path` through a hidden temporary file in the same
// directory that replaces `path` only once it is complete, so a failure
// leaves neither a partial file nor a changed old one. False with the
// system's reason on failure.
bool WriteWholeFile(const std::string& path, const std::string& content, std::string& reason);

}  // namespace analyser
