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

}  // namespace platform
