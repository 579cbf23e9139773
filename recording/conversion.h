#pragma once
// Any recording libsndfile decodes made the analysers' canonical input:
// RIFF/WAVE PCM, 11025 Hz, mono, 16-bit, behind a 44-byte header. Channels
// become their mean or one of them, other rates are resampled, and a file
// that is already 11025 Hz 16-bit of one channel passes sample for sample.

#include <cstddef>
#include <cstdint>
#include <string>

#include "recording/channel_mix.h"
#include "recording/sound_format.h"

namespace recording {

struct ConversionSettings {
  int channel = kMeanOfChannels;
  bool dither = false;
};

struct Conversion {
  SoundFormat source;
  uint64_t frames = 0;   // decoded from the input
  uint64_t clipped = 0;  // output samples held to the 16-bit range
  std::string bytes;     // the whole canonical file
};

// round(frames x 11025 / rate), halves up: the length of the output.
uint64_t CanonicalLength(uint64_t frames, uint32_t rate);

// False with the reason, e.g. "cannot open: Permission denied".
bool ConvertRecording(const std::string& path, const ConversionSettings& settings,
                      Conversion& conversion, std::string& reason);
// The same for a recording's `size` bytes in memory (standard input, a
// caller's buffer): "cannot open" and "cannot read" do not arise.
bool ConvertRecordingBytes(const void* bytes, size_t size, const ConversionSettings& settings,
                           Conversion& conversion, std::string& reason);

}  // namespace recording
