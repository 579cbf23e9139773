#pragma once
// The synthesis eight samples at a time with AVX2 and FMA: the samples of
// SynthesiseTone, bit for bit.

#include <cstdint>

#include "tone/tone_synthesis.h"

namespace tone {

// Only where kit::lanes::Available().
void SynthesiseToneLanes(uint16_t half_hz_step, ToneSamples& samples);

// SynthesiseToneLanes where the processor has the lanes, else SynthesiseTone.
void SynthesiseToneFast(uint16_t half_hz_step, ToneSamples& samples);

}  // namespace tone
