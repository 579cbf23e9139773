#include "tone/tone_header.h"

#include <algorithm>

#include "tone/tone_synthesis.h"
#include "kit/wave_format.h"

namespace tone {

namespace {

// The data chunk declares the tone samples alone, although LeadIn stands in
// front of them; readers that take the whole file as samples see both.
constexpr uint32_t kDataBytes = kToneSampleCount * kit::kCanonicalSampleBytes;
constexpr uint32_t kFileBytes = kToneHeaderBytes + kDataBytes;

}  // namespace

ToneHeader FillToneHeader() {
  ToneHeader header{};
  const kit::CanonicalHeader wave = kit::CanonicalWaveHeader(kFileBytes - 8, kDataBytes);
  std::copy(wave.begin(), wave.end(), header.begin());
  size_t at = wave.size();
  for (int16_t sample : kLeadIn) {
    const auto word = static_cast<uint16_t>(sample);
    header[at++] = static_cast<uint8_t>(word);
    header[at++] = static_cast<uint8_t>(word >> 8);
  }
  return header;
}

}  // namespace tone
