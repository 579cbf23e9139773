#pragma once
// A file that takes its name only once it is whole.

#include <cstddef>
#include <initializer_list>
#include <string>

namespace platform {

struct Bytes {
  const void* data;
  size_t size;
};

// Writes the parts one after another to ".NAME.part" beside `path`, hidden
// from searches, and renames it to `path` once complete: a failure or an
// interruption leaves no short file under `path` and keeps an older one.
// False with the system's reason; the unfinished file is then removed.
bool WriteWholeFile(const std::string& path, std::initializer_list<Bytes> parts, std::string& reason);

}  // namespace platform
