#pragma once
// RIFF/WAVE headers built field by field, for recordings that say what they hold.

#include <cstdint>
#include <string>

namespace analysis {

inline std::string Le16(uint16_t v) { return {char(v & 0xFF), char(v >> 8)}; }
inline std::string Le32(uint32_t v) { return Le16(uint16_t(v & 0xFFFF)) + Le16(uint16_t(v >> 16)); }

// A chunk padded to an even length, as RIFF lays them out.
inline std::string Chunk(const std::string& id, const std::string& body) {
  std::string chunk = id + Le32(uint32_t(body.size())) + body;
  if (body.size() % 2 == 1) chunk += '\0';
  return chunk;
}

inline std::string FormatBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  const uint16_t align = uint16_t(channels * bits / 8);
  return Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * align) + Le16(align) + Le16(bits);
}

inline std::string Riff(const std::string& chunks) {
  return "RIFF" + Le32(uint32_t(4 + chunks.size())) + "WAVE" + chunks;
}

// The canonical 44-byte header, then the data.
inline std::string Wave(const std::string& format_body, const std::string& data) {
  return Riff(Chunk("fmt ", format_body) + Chunk("data", data));
}

}  // namespace analysis
