/*
 * Turns a folder into a map from relative path to entry, which compares with ==. SnapshotOf walks
 * the tree and EntryOf picks the kind, reading contents only for regular files. FileOf and ZerosOf
 * feed the same checksum from memory, so their entries equal those of files with the same bytes.
 */
#include "tests/hardening/tree_snapshot.h"

#include <filesystem>
#include <fstream>

namespace hardening {

namespace fs = std::filesystem;

namespace {

// FNV-1a, fed piece by piece, so large files are never held whole.
class Checksum {
 public:
  void Add(const char* bytes, size_t count) {
    // The cast keeps a byte from 128 up from sign-extending into the high bits; the product wraps
    // modulo 2^64.
    for (size_t i = 0; i < count; ++i) value_ = (value_ ^ static_cast<unsigned char>(bytes[i])) * kPrime;
  }
  uint64_t value() const { return value_; }

 private:
  static constexpr uint64_t kPrime = 1099511628211u;
  uint64_t value_ = 14695981039346656037u;
};

Entry OrdinaryFile(const fs::path& path) {
  Entry entry{"file", 0, 0};
  Checksum sum;
  std::ifstream in(path, std::ios::binary);
  char buffer[1 << 16];
  // The last, short read fails yet still delivers bytes, so gcount decides: 70000 bytes come as
  // 65536, then 4464, then none.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    sum.Add(buffer, static_cast<size_t>(in.gcount()));
    entry.size += static_cast<uint64_t>(in.gcount());
  }
  entry.checksum = sum.value();
  return entry;
}

Entry EntryOf(const fs::directory_entry& item) {
  // symlink_status describes the link itself; status would report its target.
  const fs::file_status status = item.symlink_status();
  switch (status.type()) {
    case fs::file_type::regular: return OrdinaryFile(item.path());
    case fs::file_type::directory: return {"dir"};
    case fs::file_type::symlink: return {"link -> " + fs::read_symlink(item.path()).string()};
    case fs::file_type::fifo: return {"fifo"};
    case fs::file_type::character:
    case fs::file_type::block: return {"device"};
    default: return {"other"};
  }
}

}  // namespace

void PrintTo(const Entry& entry, std::ostream* out) {
  *out << entry.kind;
  if (entry.kind == "file") *out << " of " << entry.size << " bytes, checksum " << entry.checksum;
}

Tree SnapshotOf(const std::string& folder) {
  Tree tree;
  for (const auto& item : fs::recursive_directory_iterator(folder))
    tree[item.path().lexically_relative(folder).string()] = EntryOf(item);
  return tree;
}

Entry FileOf(const std::string& bytes) {
  Checksum sum;
  sum.Add(bytes.data(), bytes.size());
  return {"file", bytes.size(), sum.value()};
}

Entry ZerosOf(uint64_t size) {
  Checksum sum;
  const std::string zeros(1 << 16, '\0');
  // 100000 zeros go in as 65536 and 34464; size 0 adds nothing, as for an empty file.
  for (uint64_t left = size; left > 0;) {
    const size_t piece = left < zeros.size() ? static_cast<size_t>(left) : zeros.size();
    sum.Add(zeros.data(), piece);
    left -= piece;
  }
  return {"file", size, sum.value()};
}

}  // namespace hardening
