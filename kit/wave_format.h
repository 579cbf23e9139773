#pragma once
// The RIFF/WAVE form every program reads and writes: its format tags, the
// canonical recording (11025 Hz, mono, 16-bit PCM) and its 44-byte header.

#include <array>
#include <cstddef>
#include <cstdint>

namespace kit {

constexpr uint16_t kWaveFormatPcm = 1;
constexpr uint16_t kWaveFormatFloat = 3;
constexpr uint16_t kWaveFormatALaw = 6;
constexpr uint16_t kWaveFormatMuLaw = 7;
constexpr uint16_t kWaveFormatExtensible = 0xFFFE;

constexpr uint32_t kCanonicalRate = 11025;
constexpr uint16_t kCanonicalChannels = 1;
constexpr uint16_t kCanonicalBits = 16;
constexpr size_t kCanonicalSampleBytes = kCanonicalBits / 8;

constexpr uint32_t kPlainFormatBytes = 16;  // a "fmt " body without extension
constexpr size_t kCanonicalHeaderBytes = 44;
using CanonicalHeader = std::array<uint8_t, kCanonicalHeaderBytes>;

// The largest data chunk a canonical file can declare: its RIFF size, the
// data and the 36 header bytes after it, must fit 32 bits.
constexpr uint64_t kMaxCanonicalDataBytes = 0xFFFFFFFFu - (kCanonicalHeaderBytes - 8);

// RIFF, WAVE, a 16-byte "fmt " chunk of the canonical format and the data
// chunk's header. The RIFF size is given apart from the data size, since a
// file may hold more than its data chunk declares.
CanonicalHeader CanonicalWaveHeader(uint32_t riff_bytes, uint32_t data_bytes);

// The header of a file that is its header and `data_bytes` of samples.
inline CanonicalHeader CanonicalWaveHeader(uint32_t data_bytes) {
  return CanonicalWaveHeader(data_bytes + uint32_t(kCanonicalHeaderBytes - 8), data_bytes);
}

}  // namespace kit
