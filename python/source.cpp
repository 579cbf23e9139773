/*
 * Hides from the analysis whether its input is a path or memory. The factories record the kind
 * with a path or a borrowed pointer; Open then gives the bytes as they stand, while TakeInto hands
 * them to RecordingInput, which may convert them. Failures to open become FileFailure, and refused
 * recordings std::invalid_argument.
 */
#include "python/source.h"

#include <stdexcept>

#include "python/file_failure.h"

namespace vsa_python {

Source Source::File(std::string path) {
  Source source;
  source.path_ = std::move(path);
  return source;
}

Source Source::Bytes(const char* data, size_t size) {
  Source source;
  source.kind_ = Kind::kBytes;
  source.data_ = data;
  source.size_ = size;
  return source;
}

Source Source::Samples(const char* data, size_t size) {
  Source source = Bytes(data, size);
  source.kind_ = Kind::kSamples;
  return source;
}

void Source::Open(platform::RawFile& in) const {
  const bool opened = kind_ == Kind::kFile ? in.OpenRead(path_) : in.OpenInMemory(data_, size_);
  if (!opened) ThrowFileFailure(in, path_);
}

void Source::TakeInto(recording::RecordingInput& input) const {
  recording::InputReading reading;
  // Samples carry no format of their own, so they are marked raw.
  reading.raw = kind_ == Kind::kSamples;
  std::string problem;
  bool taken = false;
  if (kind_ == Kind::kFile) {
    // Opened first for the system's own word on a file that cannot be read.
    platform::RawFile probe;
    Open(probe);
    taken = input.TakeFile(path_, reading, problem);
  } else {
    // Copies the caller's bytes into a string of its own.
    taken = input.TakeBytes(std::string(data_, size_), reading, problem);
  }
  if (!taken) throw std::invalid_argument(kind_ == Kind::kFile ? path_ + ": " + problem : problem);
}

size_t ReadWhole(platform::RawFile& in, void* out, uint64_t size, const std::string& path) {
  // A short count is no error by itself; Failed tells a fault from an early end.
  const size_t delivered = in.Read(out, static_cast<size_t>(size));
  if (in.Failed()) ThrowFileFailure(in, path);
  return delivered;
}

}  // namespace vsa_python
