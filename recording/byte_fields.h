#pragma once
// Fields of a file's first bytes as its header lays them out. Every reader
// is told how many bytes there are and finds nothing past them.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace recording {

struct Head {
  const uint8_t* bytes;
  size_t count;

  bool Holds(size_t at, size_t length) const { return at <= count && length <= count - at; }
  // The text's bytes (without its terminating zero) stand at `at`.
  template <size_t N>
  bool Says(size_t at, const char (&text)[N]) const {
    return Holds(at, N - 1) && std::memcmp(bytes + at, text, N - 1) == 0;
  }
  // Callers check Holds first.
  uint16_t Le16(size_t at) const { return uint16_t(bytes[at] | bytes[at + 1] << 8); }
  uint32_t Le32(size_t at) const { return uint32_t(Le16(at)) | uint32_t(Le16(at + 2)) << 16; }
  uint16_t Be16(size_t at) const { return uint16_t(bytes[at] << 8 | bytes[at + 1]); }
  uint32_t Be32(size_t at) const { return uint32_t(Be16(at)) << 16 | Be16(at + 2); }
};

}  // namespace recording
