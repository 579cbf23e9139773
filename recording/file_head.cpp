#include "recording/file_head.h"

#include "platform/raw_file.h"

namespace recording {

bool ReadFileHead(const std::string& path, std::vector<uint8_t>& head) {
  platform::RawFile file;
  if (!file.OpenRead(path)) return false;
  head.resize(kFileHeadBytes);
  head.resize(file.Read(head.data(), head.size()));
  return !file.Failed();
}

}  // namespace recording
