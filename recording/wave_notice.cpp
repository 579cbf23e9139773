#include "recording/wave_notice.h"

#include <cstring>
#include <vector>

#include "kit/wave_format.h"
#include "recording/byte_fields.h"
#include "recording/file_head.h"

namespace recording {
namespace {

constexpr size_t kRiffHeaderBytes = 12;  // "RIFF", size, "WAVE"
constexpr size_t kChunkHeaderBytes = 8;  // id, size
constexpr size_t kExtensibleFormatBytes = 40;
constexpr size_t kSubFormatOffset = 24;
// The 12 bytes that follow the format code in every standard sub-format GUID.
constexpr uint8_t kSubFormatTail[12] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                                        0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// An extensible header names its real format in the first bytes of its GUID.
uint16_t EffectiveTag(const Head& fmt, uint32_t size) {
  const uint16_t tag = fmt.Le16(0);
  if (tag != kit::kWaveFormatExtensible || size < kExtensibleFormatBytes) return tag;
  const uint8_t* guid = fmt.bytes + kSubFormatOffset;
  const bool standard =
      fmt.Le16(kSubFormatOffset + 2) == 0 && std::memcmp(guid + 4, kSubFormatTail, 12) == 0;
  return standard ? fmt.Le16(kSubFormatOffset) : tag;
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

std::string Describe(const WaveHeader& f) {
  return std::to_string(f.rate) + " Hz, " + std::to_string(f.channels) +
         (f.channels == 1 ? " channel, " : " channels, ") + std::to_string(f.bits) + "-bit " +
         FormatName(f.tag);
}

}  // namespace

std::optional<WaveHeader> FindWaveHeader(const uint8_t* bytes, size_t count) {
  const Head head{bytes, count};
  if (!head.Says(0, "RIFF") || !head.Says(8, "WAVE")) return std::nullopt;
  // Every step moves on by at least a chunk header, so the walk ends.
  for (uint64_t at = kRiffHeaderBytes; at + kChunkHeaderBytes <= count;) {
    const uint32_t size = head.Le32(size_t(at) + 4);
    const uint64_t body = at + kChunkHeaderBytes;
    if (std::memcmp(bytes + at, "fmt ", 4) == 0) {
      if (size < kit::kPlainFormatBytes || body + size > count) return std::nullopt;
      const Head fmt{bytes + body, size};
      return WaveHeader{EffectiveTag(fmt, size), fmt.Le16(2), fmt.Le32(4), fmt.Le16(14),
                        fmt.Le16(0) == kit::kWaveFormatExtensible};
    }
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  return std::nullopt;
}

bool IsCanonical(const WaveHeader& f) {
  return f.tag == kit::kWaveFormatPcm && f.channels == kit::kCanonicalChannels &&
         f.rate == kit::kCanonicalRate && f.bits == kit::kCanonicalBits && !f.extensible;
}

std::optional<std::string> WaveFormatNotice(const uint8_t* bytes, size_t count) {
  const std::optional<WaveHeader> header = FindWaveHeader(bytes, count);
  if (!header || IsCanonical(*header)) return std::nullopt;
  WaveHeader plain = *header;
  plain.extensible = false;
  // Only the form differs from the analysers' input: say so, or the line
  // would seem to say nothing.
  const std::string form = IsCanonical(plain) ? " in an extensible header" : "";
  return "Note: header says " + Describe(*header) + form +
         "; analysed as 11025 Hz mono 16-bit samples from the first byte; convert it with "
         "zolvexprep.";
}

std::optional<std::string> WaveFormatNoticeOfFile(const std::string& path) {
  std::vector<uint8_t> head;
  if (!ReadFileHead(path, head)) return std::nullopt;
  return WaveFormatNotice(head.data(), head.size());
}

}  // namespace recording
