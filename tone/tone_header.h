#pragma once
// The 76 bytes at the head of every test file: a 44-byte RIFF/WAVE header and
// LeadIn, the first 16 samples of the 10 Hz tone.

#include <array>
#include <cstddef>
#include <cstdint>

#include "kit/wave_format.h"

namespace tone {

constexpr std::array<int16_t, 16> kLeadIn = {1088, 1094, 1100, 1106, 1113, 1119, 1125, 1131,
                                             1136, 1142, 1148, 1154, 1160, 1166, 1171, 1177};

constexpr size_t kToneHeaderBytes = kit::kCanonicalHeaderBytes + kLeadIn.size() * kit::kCanonicalSampleBytes;
using ToneHeader = std::array<uint8_t, kToneHeaderBytes>;

ToneHeader FillToneHeader();

}  // namespace tone
