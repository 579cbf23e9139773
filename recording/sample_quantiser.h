#pragma once
// Samples in [-1, 1) to 16-bit integers: scaled by 32768, rounded to the
// nearest (ties to even), held to the 16-bit range with every sample that
// had to be clipped counted. With dither, triangular noise of one step each
// side is added first, from a fixed seed, so a run is still repeatable.

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

namespace recording {

class SampleQuantiser {
 public:
  explicit SampleQuantiser(bool dither) : dither_(dither) {}

  // Appends each sample's two little-endian bytes to `bytes`.
  void Add(const double* samples, size_t count, std::string& bytes);
  uint64_t clipped() const { return clipped_; }

 private:
  double Triangular();
  int16_t Quantise(double sample);

  bool dither_;
  std::mt19937_64 noise_{20261222};
  uint64_t clipped_ = 0;
};

}  // namespace recording
