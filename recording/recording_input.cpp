/*
 * Settles once where a recording is read from, so that each later pass can open the same source.
 * TakeFile and TakeBytes store the path or the bytes and call Take, which judges the head,
 * converts if needed and sets in_memory_; Open follows that flag. Open therefore needs a Take that
 * returned true.
 */
#include "recording/recording_input.h"

#include <algorithm>
#include <cstdint>

#include "recording/conversion.h"
#include "recording/file_head.h"
#include "recording/format_recognition.h"

namespace recording {
namespace {

const uint8_t* Bytes(const std::string& bytes) { return reinterpret_cast<const uint8_t*>(bytes.data()); }

// "converted from FLAC, 48000 Hz, 2 channels"
std::string ConversionNotice(const std::string& format, const SoundFormat& source) {
  return "converted from " + format + ", " + std::to_string(source.rate) + " Hz, " +
         std::to_string(source.channels) + (source.channels == 1 ? " channel" : " channels");
}

}  // namespace

bool RecordingInput::TakeFile(const std::string& path, InputReading reading, std::string& problem) {
  path_ = path;
  bytes_.clear();
  return Take(false, reading, problem);
}

bool RecordingInput::TakeBytes(std::string bytes, InputReading reading, std::string& problem) {
  path_.clear();
  bytes_ = std::move(bytes);
  return Take(true, reading, problem);
}

// The first bytes decide, unless the reading does: a recording in another
// format or with another WAVE header is converted, samples are read as they are.
bool RecordingInput::Take(bool in_memory, InputReading reading, std::string& problem) {
  notices_.clear();
  told_ = false;
  std::string reason;
  std::vector<uint8_t> head;
  if (in_memory) {
    head.assign(Bytes(bytes_), Bytes(bytes_) + std::min(bytes_.size(), kFileHeadBytes));
  } else if (!ReadFileHead(path_, head)) {
    head.clear();  // opening it tells why
  }
  const Recognition recognition = RecogniseRecording(head.data(), head.size());
  // reading.convert wins when both flags are set; raw alone keeps even a recognised format
  // unconverted, and it then gets a notice.
  const bool convert = reading.convert || (!reading.raw && recognition.convert);
  // A converted file is read from memory too, so Open no longer uses path_.
  in_memory_ = in_memory || convert;
  if (!convert) {
    if (const auto notice = RecordingNotice(head.data(), head.size())) {
      notices_.push_back(*notice);
      told_ = true;
    }
    return true;
  }
  Conversion conversion;
  const bool converted = in_memory ? ConvertRecordingBytes(bytes_.data(), bytes_.size(), {}, conversion, reason)
                                   : ConvertRecording(path_, {}, conversion, reason);
  if (!converted) {
    problem = reason;
    return false;
  }
  // For input in memory bytes_ was the conversion's source, so it is replaced only after that has
  // finished.
  bytes_ = std::move(conversion.bytes);
  // The recognised format is empty when reading.convert forces plain samples through here; the
  // conversion's own name fills in. told_ stays false.
  notices_.push_back(ConversionNotice(recognition.format.empty() ? conversion.source.name : recognition.format,
                                      conversion.source));
  return true;
}

bool RecordingInput::Open(platform::RawFile& in) const {
  return in_memory_ ? in.OpenInMemory(bytes_.data(), bytes_.size()) : in.OpenRead(path_);
}

}  // namespace recording
