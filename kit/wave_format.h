#pragma once
// The one recording format the programs analyse and write: RIFF/WAVE PCM,
// 11025 Hz, mono, 16-bit little-endian samples, and the format tags a header
// may name instead.

#include <cstddef>
#include <cstdint>

namespace kit {

constexpr uint32_t kSampleRate = 11025;
constexpr uint16_t kChannels = 1;
constexpr uint16_t kBitsPerSample = 16;
constexpr size_t kBytesPerSample = kBitsPerSample / 8;

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatALaw = 6;
constexpr uint16_t kFormatMuLaw = 7;
constexpr uint16_t kFormatExtensible = 0xFFFE;

constexpr uint32_t kPlainFormatBytes = 16;  // the "fmt " body without extension
constexpr size_t kCanonicalHeaderBytes = 44;  // "RIFF", "fmt " and "data" headers

}  // namespace kit
