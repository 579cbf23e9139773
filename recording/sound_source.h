#pragma once
// A recording in any form libsndfile decodes (WAV, W64, RF64, AIFF, CAF,
// FLAC, Ogg Vorbis and Opus, MP3, ...), read through the platform's files
// (inputs are opened read-only and must be regular files) or from bytes
// already in memory.

#include <sndfile.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/raw_file.h"
#include "recording/container_length.h"
#include "recording/sound_format.h"

namespace recording {

class SoundSource {
 public:
  SoundSource() = default;
  SoundSource(const SoundSource&) = delete;
  SoundSource& operator=(const SoundSource&) = delete;
  ~SoundSource();

  // False with the reason, e.g. "Format not recognised."
  bool Open(const std::string& path, std::string& reason);
  // The same for `size` bytes that stay in place while the source is open.
  bool OpenBytes(const void* bytes, size_t size, std::string& reason);
  // The same for a file already open for reading (standard input's spool).
  bool OpenFile(platform::RawFile file, std::string& reason);
  const SoundFormat& format() const { return format_; }
  // The frames the file says it holds: 0 or less when it does not say, and
  // for an MP3 stream without a frame index only an estimate.
  int64_t declared_frames() const {
    return declared_frames_ == SF_COUNT_MAX ? 0 : declared_frames_;
  }

  // Up to `frames` frames, channels interleaved, integer formats scaled to
  // [-1, 1); 0 at the end and after a failure.
  size_t Read(double* interleaved, size_t frames);
  // After the last Read: false with the reason when the file could not be
  // read or decoded to its end.
  bool DecodedWhole(std::string& reason) const;
  // After the last Read: why the file ends before its header or container
  // says it should, e.g. "cut short: it ends after 100 of its 200 frames";
  // nothing when it does not.
  std::optional<std::string> CutShort();

 private:
  friend struct PlatformIo;  // libsndfile's reads, through ReadAt

  bool OpenDecoder(std::string& reason);
  bool ReadAt(uint64_t offset, void* buffer, size_t count, size_t& delivered);

  platform::RawFile file_;
  const uint8_t* memory_ = nullptr;  // the bytes when not read from file_
  uint64_t position_ = 0;
  uint64_t size_ = 0;
  SNDFILE* sound_ = nullptr;
  SoundFormat format_;
  sf_count_t declared_frames_ = 0;
  Container container_ = Container::kOther;
  sf_count_t delivered_ = 0;
};

}  // namespace recording
