#pragma once
// A digest of doubles to their last bit (FNV-1a over their bytes): two
// sequences with one digest are, but for a one-in-2^64 chance, the same bits.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace prep_test {

class DoubleDigest {
 public:
  void Add(const double* values, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      unsigned char bytes[sizeof(double)];
      std::memcpy(bytes, &values[i], sizeof bytes);
      for (unsigned char b : bytes) value_ = (value_ ^ b) * 1099511628211ull;
    }
  }
  uint64_t value() const { return value_; }

 private:
  uint64_t value_ = 1469598103934665603ull;
};

}  // namespace prep_test
