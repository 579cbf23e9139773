#include "zolvextrack/track_input.h"

#include <cstdint>

#include "platform/standard_streams.h"
#include "recording/conversion.h"
#include "recording/wave_notice.h"

namespace zolvextrack {

bool TrackInput::Take(const std::string& file, const TrackOptions& options, std::string& problem) {
  path_ = file;
  in_memory_ = file == kStandardInput || options.convert;
  notices_.clear();
  std::string reason;
  if (file == kStandardInput && !platform::ReadStandardInput(bytes_, reason)) {
    problem = "cannot read standard input: " + reason;
    return false;
  }
  if (options.convert) {
    recording::Conversion conversion;
    const bool converted =
        file == kStandardInput
            ? recording::ConvertRecordingBytes(bytes_.data(), bytes_.size(), {}, conversion, reason)
            : recording::ConvertRecording(file, {}, conversion, reason);
    if (!converted) {
      problem = reason;
      return false;
    }
    bytes_ = std::move(conversion.bytes);
    return true;
  }
  const auto notice =
      file == kStandardInput
          ? recording::WaveFormatNotice(reinterpret_cast<const uint8_t*>(bytes_.data()),
                                        std::min(bytes_.size(), recording::kWaveNoticeProbeBytes))
          : recording::WaveFormatNoticeOfFile(file);
  if (notice) notices_.push_back(*notice);
  return true;
}

bool TrackInput::Open(platform::RawFile& in) const {
  return in_memory_ ? in.OpenInMemory(bytes_.data(), bytes_.size()) : in.OpenRead(path_);
}

}  // namespace zolvextrack
