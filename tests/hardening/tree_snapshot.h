#pragma once
// What a folder holds, file by file, to tell whether a run changed it: every
// entry below the folder by its relative path, links and FIFOs by their kind
// (never followed or opened), ordinary files by size and checksum.

#include <cstdint>
#include <map>
#include <ostream>
#include <string>

namespace hardening {

struct Entry {
  std::string kind;  // "file", "dir", "link -> target", "fifo", "device", ...
  uint64_t size = 0;
  uint64_t checksum = 0;
  bool operator==(const Entry& other) const {
    return kind == other.kind && size == other.size && checksum == other.checksum;
  }
};
void PrintTo(const Entry& entry, std::ostream* out);

using Tree = std::map<std::string, Entry>;

Tree SnapshotOf(const std::string& folder);
// The entry an ordinary file of these bytes has.
Entry FileOf(const std::string& bytes);
// The entry of a file of `size` zero bytes, counted without holding them.
Entry ZerosOf(uint64_t size);

}  // namespace hardening
