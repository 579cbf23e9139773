#include "recording/sample_quantiser.h"

#include <cmath>

namespace recording {

namespace {
constexpr double kFullScale = 32768.0;
constexpr double kLargest = 32767.0, kSmallest = -32768.0;
constexpr double kUnitOf53Bits = 1.0 / 9007199254740992.0;  // 2^-53
}  // namespace

// The difference of two uniform values in [0, 1): triangular on (-1, 1).
// The engine's sequence is fixed by the standard; the distributions are not.
double SampleQuantiser::Triangular() {
  const double a = static_cast<double>(noise_() >> 11) * kUnitOf53Bits;
  const double b = static_cast<double>(noise_() >> 11) * kUnitOf53Bits;
  return a - b;
}

int16_t SampleQuantiser::Quantise(double sample) {
  double value = std::nearbyint(sample * kFullScale + (dither_ ? Triangular() : 0.0));
  if (value > kLargest || value < kSmallest) {
    ++clipped_;
    value = value > kLargest ? kLargest : kSmallest;
  }
  return static_cast<int16_t>(value);
}

void SampleQuantiser::Add(const double* samples, size_t count, std::string& bytes) {
  for (size_t i = 0; i < count; ++i) {
    const auto word = static_cast<uint16_t>(Quantise(samples[i]));
    bytes.push_back(static_cast<char>(word & 0xFF));
    bytes.push_back(static_cast<char>(word >> 8));
  }
}

}  // namespace recording
