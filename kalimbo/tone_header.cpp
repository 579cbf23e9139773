#include "kalimbo/tone_header.h"

#include <cstring>

#include "kalimbo/tone_synthesis.h"
#include "kit/wave_format.h"

namespace kalimbo {

namespace {

// The data chunk declares the tone samples alone, although LeadIn stands in
// front of them; readers that take the whole file as samples see both.
constexpr uint32_t kDataBytes = kToneSampleCount * kit::kBytesPerSample;
constexpr uint32_t kFileBytes = kToneHeaderBytes + kDataBytes;

class HeaderWriter {
 public:
  explicit HeaderWriter(ToneHeader& header) : header_(header) {}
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
  ToneHeader& header_;
  size_t at_ = 0;
};

}  // namespace

ToneHeader FillToneHeader() {
  ToneHeader header{};
  HeaderWriter w(header);
  w.Text("RIFF");
  w.Long(kFileBytes - 8);
  w.Text("WAVE");
  w.Text("fmt ");
  w.Long(kit::kPlainFormatBytes);
  w.Word(kit::kFormatPcm);
  w.Word(kit::kChannels);
  w.Long(kit::kSampleRate);
  w.Long(kit::kSampleRate * kit::kBytesPerSample);
  w.Word(kit::kBytesPerSample);
  w.Word(kit::kBitsPerSample);
  w.Text("data");
  w.Long(kDataBytes);
  for (int16_t sample : kLeadIn) w.Word(static_cast<uint16_t>(sample));
  return header;
}

}  // namespace kalimbo
