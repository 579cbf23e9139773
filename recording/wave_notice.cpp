#include "recording/wave_notice.h"

#include <cstring>
#include <vector>

#include "kit/wave_format.h"
#include "platform/raw_file.h"

namespace recording {
namespace {

constexpr size_t kRiffHeaderBytes = 12;  // "RIFF", size, "WAVE"
constexpr size_t kChunkHeaderBytes = 8;  // id, size
constexpr size_t kExtensibleFormatBytes = 40;
constexpr size_t kSubFormatOffset = 24;
// The 12 bytes that follow the format code in every standard sub-format GUID.
constexpr uint8_t kSubFormatTail[12] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                                        0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

struct WaveFormat {
  uint16_t tag;
  uint16_t channels;
  uint32_t rate;
  uint16_t bits;
};

uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t Le32(const uint8_t* p) { return uint32_t(Le16(p)) | uint32_t(Le16(p + 2)) << 16; }

// An extensible header names its real format in the first bytes of its GUID.
uint16_t EffectiveTag(const uint8_t* fmt, uint32_t size) {
  const uint16_t tag = Le16(fmt);
  if (tag != kit::kWaveFormatExtensible || size < kExtensibleFormatBytes) return tag;
  const uint8_t* guid = fmt + kSubFormatOffset;
  const bool standard = Le16(guid + 2) == 0 && std::memcmp(guid + 4, kSubFormatTail, 12) == 0;
  return standard ? Le16(guid) : tag;
}

// The "fmt " chunk of a RIFF/WAVE header, if it lies whole within the bytes.
std::optional<WaveFormat> FindFormat(const uint8_t* bytes, size_t count) {
  if (count < kRiffHeaderBytes || std::memcmp(bytes, "RIFF", 4) != 0 ||
      std::memcmp(bytes + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  // Every step moves on by at least a chunk header, so the walk ends.
  for (uint64_t at = kRiffHeaderBytes; at + kChunkHeaderBytes <= count;) {
    const uint8_t* chunk = bytes + at;
    const uint32_t size = Le32(chunk + 4);
    const uint64_t body = at + kChunkHeaderBytes;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < kit::kPlainFormatBytes || body + size > count) return std::nullopt;
      const uint8_t* fmt = bytes + body;
      return WaveFormat{EffectiveTag(fmt, size), Le16(fmt + 2), Le32(fmt + 4), Le16(fmt + 14)};
    }
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  return std::nullopt;
}

std::string FormatName(uint16_t tag) {
  switch (tag) {
    case kit::kWaveFormatPcm: return "PCM";
    case kit::kWaveFormatFloat: return "float";
    case kit::kWaveFormatALaw: return "A-law";
    case kit::kWaveFormatMuLaw: return "mu-law";
    default: return "format tag " + std::to_string(tag);
  }
}

std::string Describe(const WaveFormat& f) {
  return std::to_string(f.rate) + " Hz, " + std::to_string(f.channels) +
         (f.channels == 1 ? " channel, " : " channels, ") + std::to_string(f.bits) + "-bit " +
         FormatName(f.tag);
}

}  // namespace

std::optional<std::string> WaveFormatNotice(const uint8_t* bytes, size_t count) {
  const std::optional<WaveFormat> format = FindFormat(bytes, count);
  if (!format) return std::nullopt;
  const WaveFormat& f = *format;
  if (f.tag == kit::kWaveFormatPcm && f.channels == kit::kCanonicalChannels &&
      f.rate == kit::kCanonicalRate && f.bits == kit::kCanonicalBits) {
    return std::nullopt;
  }
  return "Note: header says " + Describe(f) +
         "; analysed as 11025 Hz mono 16-bit samples from the first byte; convert it with "
         "zolvexprep.";
}

std::optional<std::string> WaveFormatNoticeOfFile(const std::string& path) {
  platform::RawFile file;
  if (!file.OpenRead(path)) return std::nullopt;
  std::vector<uint8_t> head(kWaveNoticeProbeBytes);
  const size_t delivered = file.Read(head.data(), head.size());
  return WaveFormatNotice(head.data(), delivered);
}

}  // namespace recording
