/*
 * Takes standard input, into memory or a temporary file, and copies a file to standard output,
 * block by block. A callback that refuses a block stops the input and passes its reason on.
 */
#include <algorithm>
#include <vector>

#include "platform/raw_file.h"
#include "platform/standard_input_blocks.h"
#include "platform/standard_streams.h"

namespace platform {

bool ReadStandardInput(std::string& bytes, std::string& reason) {
  return ReadInputBlocks([&](const char* block, size_t count, std::string&) {
    bytes.append(block, count);
    return true;
  }, reason);
}

bool SpoolStandardInput(RawFile& spool, std::string& reason) {
  if (!spool.CreateTemporary()) {
    reason = spool.ErrorText();
    return false;
  }
  return ReadInputBlocks([&](const char* block, size_t count, std::string& why) {
    if (spool.Write(block, count)) return true;
    why = spool.ErrorText();
    return false;
  }, reason);
}

bool CopyToStandardOutput(RawFile& file, uint64_t size, std::string& reason) {
  std::vector<char> buffer(kStandardBlockBytes);
  for (uint64_t at = 0; at < size;) {
    size_t got = 0;
    // The last block is cut to what remains: a size of 70000 gives 65536 bytes, then 4464.
    const size_t want = static_cast<size_t>(std::min<uint64_t>(buffer.size(), size - at));
    // No bytes before size is reached counts as failure; otherwise the loop would never advance.
    if (!file.ReadAt(at, buffer.data(), want, got) || got == 0) {
      reason = got == 0 && !file.Failed() ? "the file ended early" : file.ErrorText();
      return false;
    }
    if (!WriteOutputBlock(buffer.data(), got, reason)) return false;
    at += got;
  }
  return true;
}

}  // namespace platform
