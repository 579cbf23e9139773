#pragma once
// Where a conversion's canonical file goes, block by block, so that no
// output is ever held whole: a file on disk, or bytes in memory for callers
// that want them so. The 44 header bytes come last, in front, once the
// length is known.

#include <cstddef>
#include <cstdint>
#include <string>

#include "kit/wave_format.h"
#include "platform/raw_file.h"

namespace recording {

class CanonicalSink {
 public:
  virtual ~CanonicalSink() = default;
  // The next data bytes; false with the reason.
  virtual bool PutData(const char* bytes, size_t count, std::string& reason) = 0;
  // Everything past `data_bytes` of data dropped and the header put in front.
  virtual bool Close(const kit::CanonicalHeader& header, uint64_t data_bytes, std::string& reason) = 0;
};

class StringSink : public CanonicalSink {
 public:
  explicit StringSink(std::string& bytes);
  bool PutData(const char* bytes, size_t count, std::string& reason) override;
  bool Close(const kit::CanonicalHeader& header, uint64_t data_bytes, std::string& reason) override;

 private:
  std::string& bytes_;
};

// Into a file open for writing and empty; `shown` names it in a reason.
class FileSink : public CanonicalSink {
 public:
  FileSink(platform::RawFile& file, std::string shown) : file_(file), shown_(std::move(shown)) {}
  bool PutData(const char* bytes, size_t count, std::string& reason) override;
  bool Close(const kit::CanonicalHeader& header, uint64_t data_bytes, std::string& reason) override;

 private:
  bool Failed(std::string& reason);

  platform::RawFile& file_;
  const std::string shown_;
  uint64_t data_bytes_ = 0;
  bool started_ = false;
};

}  // namespace recording
