#pragma once
// The first bytes of recordings of several formats, built field by field.

#include <cstddef>
#include <cstdint>
#include <string>

#include "recording/mpeg_audio.h"
#include "tests/analysis/wave_bytes.h"

namespace recording {

using analysis::Le16;
using analysis::Le32;

inline std::string Be32(uint32_t v) {
  return {char(v >> 24), char(v >> 16 & 0xFF), char(v >> 8 & 0xFF), char(v & 0xFF)};
}

// "fLaC" and the header of a last STREAMINFO block, then its 34 bytes.
inline std::string FlacHead() {
  return std::string("fLaC\x80\x00\x00\x22", 8) + std::string(34, '\x10');
}

// An Ogg page that begins a stream (header type 2) holding one packet.
inline std::string OggFirstPage(const std::string& packet) {
  return "OggS" + std::string("\x00\x02", 2) + std::string(8, '\0') + Le32(0x1234) + Le32(0) +
         Le32(0xABCD) + char(1) + char(packet.size()) + packet;
}

struct MpegHeader {
  const char* bytes;  // four
  size_t frame_bytes;
};
// MPEG-1 layer III, 128 kbit/s, 44.1 kHz.
inline constexpr MpegHeader kMp3Header{"\xFF\xFB\x90\x00", 417};
// MPEG-2.5 layer III, 32 kbit/s, 11025 Hz.
inline constexpr MpegHeader kMpeg25Header{"\xFF\xE3\x40\xC4", 208};
// MPEG-1 layer II, 192 kbit/s, 48 kHz.
inline constexpr MpegHeader kMp2Header{"\xFF\xFD\xA4\x00", 576};
// MPEG-1 layer III of the free bitrate: no length follows from its header.
inline constexpr MpegHeader kFreeBitrateHeader{"\xFF\xFB\x00\x00", 417};

// `count` frames, each its header and zeros up to its length.
inline std::string MpegFrames(const MpegHeader& header, int count) {
  std::string frames;
  for (int i = 0; i < count; ++i)
    frames += std::string(header.bytes, 4) + std::string(header.frame_bytes - 4, '\0');
  return frames;
}

// An ID3v2 tag header of `size` syncsafe bytes and that many bytes of body.
inline std::string Id3Tag(int version, int flags, uint32_t size) {
  std::string tag = "ID3" + std::string{char(version), 0, char(flags)};
  for (int shift = 21; shift >= 0; shift -= 7) tag += char(size >> shift & 0x7F);
  return tag + std::string(size < 70000 ? size : 70000, 'T');
}

// An extensible "fmt " chunk body of a standard sub-format.
inline std::string ExtensibleBody(uint16_t code, uint16_t channels, uint32_t rate, uint16_t bits) {
  const std::string guid_tail("\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 12);
  return analysis::FormatBody(0xFFFE, channels, rate, bits) + Le16(22) + Le16(bits) + Le32(4) +
         Le16(code) + Le16(0) + guid_tail;
}

// RIFF/WAVE with that chunk, then a few samples.
inline std::string ExtensibleWave(uint16_t code, uint16_t channels, uint32_t rate, uint16_t bits) {
  return analysis::Wave(ExtensibleBody(code, channels, rate, bits), std::string(64, '\x11'));
}

}  // namespace recording
