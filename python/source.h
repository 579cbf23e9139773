#pragma once
// What a call analyses: a file by its path, a recording's bytes, or samples
// in memory, taken as the track tool takes a FILE (a recording in another
// format converted, samples read as they are).

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/raw_file.h"
#include "recording/recording_input.h"

namespace vsa_python {

class Source {
 public:
  static Source File(std::string path);
  // Not copied until the call opens them: the caller keeps them alive and
  // unchanged for the call.
  static Source Bytes(const char* data, size_t size);
  static Source Samples(const char* data, size_t size);

  // `in` open at the first byte; throws FileFailure.
  void Open(platform::RawFile& in) const;
  // The source as the track tool takes a FILE; throws FileFailure, or
  // std::invalid_argument for a recording the conversion cannot decode.
  void TakeInto(recording::RecordingInput& input) const;
  // The path as given; empty for bytes and samples.
  const std::string& Name() const { return path_; }

 private:
  enum class Kind { kFile, kBytes, kSamples };
  Kind kind_ = Kind::kFile;
  std::string path_;
  const char* data_ = nullptr;
  size_t size_ = 0;
};

// The whole of `in` from its current position into `out`, `size` bytes at
// most; how many it delivered. Throws FileFailure naming `path`.
size_t ReadWhole(platform::RawFile& in, void* out, uint64_t size, const std::string& path);

}  // namespace vsa_python
