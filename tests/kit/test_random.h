#pragma once
// A small, fast generator with fixed seeds, so every run checks the same
// cases and a failure can be replayed.

#include <cstdint>

namespace kit_test {

class TestRandom {
 public:
  explicit TestRandom(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in low .. high, both included.
  int Between(int low, int high) {
    return low + static_cast<int>(Next() % static_cast<uint64_t>(high - low + 1));
  }
  bool Coin() { return (Next() >> 63) != 0; }
  // A 40-bit significand with its leading bit set.
  uint64_t Significand() { return (Next() >> 24) | (uint64_t(1) << 39); }

 private:
  uint64_t state_;
};

}  // namespace kit_test
