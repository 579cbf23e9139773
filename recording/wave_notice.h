#pragma once
// Recordings are analysed as 11025 Hz mono 16-bit samples from their first
// byte whatever they hold. A RIFF/WAVE header that says otherwise earns one
// line telling the user so; the analysis itself does not change.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace recording {

// How many leading bytes of a file the notice looks at for the "fmt " chunk.
constexpr size_t kWaveNoticeProbeBytes = 65536;

// "Note: header says 44100 Hz, 2 channels, 16-bit PCM; analysed as 11025 Hz
// mono 16-bit samples from the first byte; convert it with zolvexprep." for
// a header whose "fmt " chunk is not 11025 Hz, 1 channel, 16-bit PCM; nothing for anything else (no RIFF
// header, a matching one, or one cut short before its format is complete).
std::optional<std::string> WaveFormatNotice(const uint8_t* bytes, size_t count);

// The notice for a file's first bytes; nothing when it cannot be read.
std::optional<std::string> WaveFormatNoticeOfFile(const std::string& path);

}  // namespace recording
