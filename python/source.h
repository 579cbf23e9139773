#pragma once
// What a call analyses: a file by its path, or bytes in memory (a caller's
// bytes or samples), each read from its first byte as the analysers read a
// file. Opened once for each pass.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/raw_file.h"

namespace vsa_python {

class Source {
 public:
  static Source File(std::string path);
  // Not copied: the caller keeps them alive and unchanged for the call.
  static Source Bytes(const char* data, size_t size);

  // `in` open at the first byte; throws FileFailure.
  void Open(platform::RawFile& in) const;
  // The path as given; empty for bytes.
  const std::string& Name() const { return path_; }
  // The header's word on a WAVE file that is no canonical input.
  std::optional<std::string> Notice() const;

 private:
  std::string path_;
  bool in_memory_ = false;
  const char* data_ = nullptr;
  size_t size_ = 0;
};

// The whole of `in` from its current position into `out`, `size` bytes at
// most; how many it delivered. Throws FileFailure naming `path`.
size_t ReadWhole(platform::RawFile& in, void* out, uint64_t size, const std::string& path);

}  // namespace vsa_python
