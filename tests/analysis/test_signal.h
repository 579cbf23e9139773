#pragma once
// Deterministic test recordings: sums of sines plus seeded noise, as samples
// and as the bytes of a file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/frame_geometry.h"

namespace analysis {

struct Partial {
  double hz;
  double amplitude;
  double phase = 0.0;  // radians at sample 0
};

// Sample n = round(sum of amplitude x sin(2 pi hz n / 11025 + phase) + noise),
// noise uniform in [-noise_amplitude, noise_amplitude] from `seed`, clamped to 16 bits.
std::vector<int16_t> Mix(size_t samples, const std::vector<Partial>& partials,
                         double noise_amplitude = 0.0, uint32_t seed = 1);

// Little-endian bytes of the samples.
std::string SampleBytes(const std::vector<int16_t>& samples);
// The first `length` bytes of a seeded noise recording (any length, odd too).
std::string NoiseBytes(size_t length, uint32_t seed);

uint64_t Fnv1a64(const std::string& bytes);

}  // namespace analysis
