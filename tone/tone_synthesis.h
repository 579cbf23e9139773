#pragma once
// Two seconds of the step's tone mixed with a weaker 10 Hz tone, computed in
// software Real6 arithmetic with every operation rounded.

#include <array>
#include <cstdint>

#include "kit/soft_real.h"

namespace tone {

constexpr int kToneSampleCount = 22050;
using ToneSamples = std::array<int16_t, kToneSampleCount>;

// HalfHzStep 2 to 10998: the tone is HalfHzStep / 2 Hz.
void SynthesiseTone(uint16_t half_hz_step, ToneSamples& samples);

// The tone's ω = (f × 2) × π with f = HalfHzStep / 2.
kit::SoftReal AngularFrequency(uint16_t half_hz_step);

}  // namespace tone
