/*
 * Builds the canonical header by appending tags and numbers in file order, low byte first, through
 * a writer that keeps the position.
 */
#include "kit/wave_format.h"

#include <cstring>

namespace kit {

namespace {

// Positions are not checked: the calls in CanonicalWaveHeader must add up to the 44 bytes of the
// array, as they do now.
class HeaderWriter {
 public:
  explicit HeaderWriter(CanonicalHeader& header) : header_(header) {}
  // The parameter type takes only four-character literals; their closing zero is not copied.
  void Text(const char (&four)[5]) {
    std::memcpy(&header_[at_], four, 4);
    at_ += 4;
  }
  void Word(uint16_t value) {
    header_[at_++] = static_cast<uint8_t>(value);
    header_[at_++] = static_cast<uint8_t>(value >> 8);
  }
  void Long(uint32_t value) {
    Word(static_cast<uint16_t>(value));
    Word(static_cast<uint16_t>(value >> 16));
  }

 private:
  CanonicalHeader& header_;
  size_t at_ = 0;
};

}  // namespace

CanonicalHeader CanonicalWaveHeader(uint32_t riff_bytes, uint32_t data_bytes) {
  constexpr uint16_t kBlockAlign = kCanonicalChannels * kCanonicalSampleBytes;
  CanonicalHeader header{};
  HeaderWriter w(header);
  w.Text("RIFF");
  w.Long(riff_bytes);
  w.Text("WAVE");
  w.Text("fmt ");
  w.Long(kPlainFormatBytes);
  w.Word(kWaveFormatPcm);
  w.Word(kCanonicalChannels);
  w.Long(kCanonicalRate);
  // Bytes per second: 11025 * 2 = 22050.
  w.Long(kCanonicalRate * kBlockAlign);
  w.Word(kBlockAlign);
  w.Word(kCanonicalBits);
  w.Text("data");
  w.Long(data_bytes);
  return header;
}

}  // namespace kit
