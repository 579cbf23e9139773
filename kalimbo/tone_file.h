#pragma once
// One test file per step: ToneHeader, then the step's samples.

#include <cstdint>
#include <string>

#include "tone/tone_header.h"
#include "tone/tone_synthesis.h"

namespace kalimbo {

// OutputPath, the separator, "hz", the whole hertz, "_5" for a half, ".wav".
std::string ToneFileName(const std::string& output_path, uint16_t half_hz_step);

struct WriteResult {
  bool ok = true;
  std::string reason;  // the system's words when !ok
};

// Replaces any file of that name once the new one is whole. A file that
// cannot be completely written is removed again, and an older file of its
// name is kept: no short test file is ever left behind.
WriteResult WriteToneFile(const std::string& file_name, const tone::ToneHeader& header,
                          const tone::ToneSamples& samples);

}  // namespace kalimbo
