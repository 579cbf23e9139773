#pragma once
// The synthesis eight samples at a time with AVX2 and FMA: the samples of
// SynthesiseTone, bit for bit.

#include <cstdint>

#include "kalimbo/tone_synthesis.h"

namespace kalimbo {

// Only where kit::lanes::Available().
void SynthesiseToneLanes(uint16_t half_hz_step, ToneSamples& samples);

// SynthesiseToneLanes where the processor has the lanes, else SynthesiseTone.
void SynthesiseToneFast(uint16_t half_hz_step, ToneSamples& samples);

}  // namespace kalimbo
