/*
 * Turns a named file, standard input or a block of bytes into something the analysis can open once
 * for each pass. Both public takes meet in TakeFrom, which looks at the head, chooses between
 * reading as is and converting, and leaves the outcome in path_, bytes_ and in_memory_. Open works
 * from those three, so a take must have returned true first.
 */
#include "zolvextrack/track_input.h"

#include <algorithm>
#include <cstdint>

#include "platform/standard_streams.h"
#include "recording/conversion.h"
#include "recording/file_head.h"
#include "recording/format_recognition.h"

namespace zolvextrack {
namespace {

const uint8_t* Bytes(const std::string& bytes) { return reinterpret_cast<const uint8_t*>(bytes.data()); }

// "converted from FLAC, 48000 Hz, 2 channels"
std::string ConversionNotice(const std::string& format, const recording::SoundFormat& source) {
  return "converted from " + format + ", " + std::to_string(source.rate) + " Hz, " +
         std::to_string(source.channels) + (source.channels == 1 ? " channel" : " channels");
}

}  // namespace

// The first bytes decide, unless an option does: a recording in another
// format or with another WAVE header is converted, samples are read as they are.
bool TrackInput::Take(const std::string& file, const TrackOptions& options, std::string& problem) {
  if (file == kStandardInput) {
    std::string bytes, reason;
    if (!platform::ReadStandardInput(bytes, reason)) {
      problem = "cannot read standard input: " + reason;
      return false;
    }
    return TakeBytes(file, std::move(bytes), options, problem);
  }
  return TakeFrom(file, false, options, problem);
}

bool TrackInput::TakeBytes(const std::string& file, std::string bytes, const TrackOptions& options,
                           std::string& problem) {
  // Stored before TakeFrom, which clears bytes_ for a named file but keeps them here because
  // from_input is true.
  bytes_ = std::move(bytes);
  return TakeFrom(file, true, options, problem);
}

bool TrackInput::TakeFrom(const std::string& file, bool from_input, const TrackOptions& options,
                          std::string& problem) {
  path_ = file;
  notices_.clear();
  told_ = false;
  if (!from_input) bytes_.clear();
  std::string reason;
  std::vector<uint8_t> head;
  if (from_input) {
    head.assign(Bytes(bytes_), Bytes(bytes_) + std::min(bytes_.size(), recording::kFileHeadBytes));
  } else if (!recording::ReadFileHead(file, head)) {
    head.clear();  // opening it tells why
  }
  const recording::Recognition recognition = recording::RecogniseRecording(head.data(), head.size());
  // --convert wins even when --raw is also set; --raw only overrides what the head suggests.
  const bool convert = options.convert || (!options.raw && recognition.convert);
  in_memory_ = from_input || convert;
  if (!convert) {
    if (const auto notice = recording::RecordingNotice(head.data(), head.size())) {
      notices_.push_back(*notice);
      // Only input read as it stands sets this; a conversion's notice is kept in notices_ without
      // asking to be told beforehand.
      told_ = true;
    }
    return true;
  }
  recording::Conversion conversion;
  const bool converted =
      from_input ? recording::ConvertRecordingBytes(bytes_.data(), bytes_.size(), {}, conversion, reason)
                 : recording::ConvertRecording(file, {}, conversion, reason);
  if (!converted) {
    problem = reason;
    return false;
  }
  // An in-memory conversion reads from bytes_, so its result replaces them only once it has
  // succeeded.
  bytes_ = std::move(conversion.bytes);
  notices_.push_back(ConversionNotice(
      recognition.format.empty() ? conversion.source.name : recognition.format, conversion.source));
  return true;
}

bool TrackInput::Open(platform::RawFile& in) const {
  return in_memory_ ? in.OpenInMemory(bytes_.data(), bytes_.size()) : in.OpenRead(path_);
}

}  // namespace zolvextrack
