/*
 * Synthesises repeatable recordings: each sample is a noise draw plus the sines, rounded to 16
 * bits, and the samples can then be laid out as bytes and hashed. The noise bytes come through the
 * same mixing path.
 */
#include "tests/analysis/test_signal.h"

#include <algorithm>
#include <cmath>

namespace analysis {

namespace {

// xorshift32: the same numbers on every platform and library.
class SeededNoise {
 public:
  // Zero would stay zero through every shift, so seed 0 gives the numbers of seed 1.
  explicit SeededNoise(uint32_t seed) : state_(seed ? seed : 1) {}
  double Next() {  // uniform in [-1, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return double(state_) / 2147483648.0 - 1.0;
  }

 private:
  uint32_t state_;
};

}  // namespace

std::vector<int16_t> Mix(size_t samples, const std::vector<Partial>& partials,
                         double noise_amplitude, uint32_t seed) {
  const double two_pi = 2.0 * std::acos(-1.0);
  SeededNoise noise(seed);
  std::vector<int16_t> out(samples);
  for (size_t n = 0; n < samples; ++n) {
    // One draw per sample even at amplitude 0, so a shorter recording is the start of a longer
    // one.
    double v = noise_amplitude * noise.Next();
    for (const Partial& p : partials) v += p.amplitude * std::sin(two_pi * p.hz * double(n) / kSampleRate + p.phase);
    out[n] = int16_t(std::clamp(std::lround(v), -32768L, 32767L));
  }
  return out;
}

std::string SampleBytes(const std::vector<int16_t>& samples) {
  std::string bytes(samples.size() * 2, '\0');
  for (size_t n = 0; n < samples.size(); ++n) {
    const auto word = uint16_t(samples[n]);
    bytes[2 * n] = char(word & 0xFF);
    bytes[2 * n + 1] = char(word >> 8);
  }
  return bytes;
}

std::string NoiseBytes(size_t length, uint32_t seed) {
  // Rounds up for odd lengths: 5 bytes take 3 samples, and the sixth byte is cut off.
  std::string bytes = SampleBytes(Mix((length + 1) / 2, {}, 30000.0, seed));
  bytes.resize(length);
  return bytes;
}

uint64_t Fnv1a64(const std::string& bytes) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : bytes) {
    // Without the cast a negative char would sign-extend into the upper hash bits.
    hash ^= uint8_t(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

}  // namespace analysis
