#pragma once
// Small recordings whose analysis is known by construction: digital silence
// gives index 0 (8.0 Hz) in every frame, a steady sine of 9, 10 or 11 Hz the
// index of its frequency in every frame.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace analyser_e2e {

// The length of a recording of `frames` frames with nothing left over.
constexpr size_t FramesBytes(size_t frames) { return 32768 + 4096 * (frames - 1); }

inline std::string Silence(size_t bytes) { return std::string(bytes, '\0'); }

inline std::string Tone(size_t bytes, double hertz, size_t first_sample = 0) {
  std::string samples(bytes, '\0');
  for (size_t i = 0; i + 1 < bytes; i += 2) {
    const double phase = 2 * M_PI * hertz * static_cast<double>(first_sample + i / 2) / 11025;
    const auto value = static_cast<uint16_t>(static_cast<int16_t>(std::lround(10000 * std::sin(phase))));
    samples[i] = static_cast<char>(value & 0xFF);
    samples[i + 1] = static_cast<char>(value >> 8);
  }
  return samples;
}

}  // namespace analyser_e2e
