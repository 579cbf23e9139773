#include "python/source.h"

#include <algorithm>

#include "python/file_failure.h"
#include "recording/wave_notice.h"

namespace vsa_python {

Source Source::File(std::string path) {
  Source source;
  source.path_ = std::move(path);
  return source;
}

Source Source::Bytes(const char* data, size_t size) {
  Source source;
  source.in_memory_ = true;
  source.data_ = data;
  source.size_ = size;
  return source;
}

void Source::Open(platform::RawFile& in) const {
  const bool opened = in_memory_ ? in.OpenInMemory(data_, size_) : in.OpenRead(path_);
  if (!opened) ThrowFileFailure(in, path_);
}

std::optional<std::string> Source::Notice() const {
  if (!in_memory_) return recording::WaveFormatNoticeOfFile(path_);
  return recording::WaveFormatNotice(reinterpret_cast<const uint8_t*>(data_),
                                     std::min(size_, recording::kWaveNoticeProbeBytes));
}

size_t ReadWhole(platform::RawFile& in, void* out, uint64_t size, const std::string& path) {
  const size_t delivered = in.Read(out, static_cast<size_t>(size));
  if (in.Failed()) ThrowFileFailure(in, path);
  return delivered;
}

}  // namespace vsa_python
