#pragma once
// A whole test file as bytes: ToneHeader, then the step's samples.

#include <string>

#include "tone/tone_header.h"
#include "tone/tone_synthesis.h"

namespace tone {

std::string ToneFileBytes(const ToneHeader& header, const ToneSamples& samples);

}  // namespace tone
