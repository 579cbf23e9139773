/*
 * Reads from offset 0 into a buffer of full head size, then cuts it to what was delivered, so a
 * short file leaves no zero padding.
 */
#include "recording/file_head.h"

#include "platform/raw_file.h"

namespace recording {

bool ReadFileHead(const std::string& path, std::vector<uint8_t>& head) {
  platform::RawFile file;
  return file.OpenRead(path) && ReadFileHead(file, head);
}

bool ReadFileHead(const platform::RawFile& file, std::vector<uint8_t>& head) {
  head.resize(kFileHeadBytes);
  size_t delivered = 0;
  const bool read = file.ReadAtShared(0, head.data(), head.size(), delivered);
  head.resize(delivered);
  return read;
}

}  // namespace recording
