#pragma once
// Recordings are analysed as 11025 Hz mono 16-bit samples from their first
// byte whatever they hold. A RIFF/WAVE header that says otherwise earns one
// line telling the user so; the analysis itself does not change.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace recording {

// What the "fmt " chunk of a RIFF/WAVE header says. An extensible header
// gives the tag of its standard sub-format.
struct WaveHeader {
  uint16_t tag;
  uint16_t channels;
  uint32_t rate;
  uint16_t bits;
  bool extensible;
};

// The header, if the bytes start with RIFF/WAVE and hold its "fmt " chunk whole.
std::optional<WaveHeader> FindWaveHeader(const uint8_t* bytes, size_t count);

// The 16-byte PCM form of 11025 Hz, 1 channel, 16 bits: the analysers' input.
bool IsCanonical(const WaveHeader& header);

// "Note: header says 44100 Hz, 2 channels, 16-bit PCM; analysed as 11025 Hz
// mono 16-bit samples from the first byte; convert it with zolvexprep." for
// a header that is not canonical (an extensible one of the canonical format
// says so); nothing for anything else (no RIFF header, a canonical one, or
// one cut short before its format is complete).
std::optional<std::string> WaveFormatNotice(const uint8_t* bytes, size_t count);

// The notice for a file's first bytes; nothing when it cannot be read.
std::optional<std::string> WaveFormatNoticeOfFile(const std::string& path);

}  // namespace recording
