#pragma once
// The binary digits of 2/pi: word k holds bits 64k + 1 to 64k + 64 after
// the binary point, the first of them in its top bit.

#include <cstddef>
#include <cstdint>

namespace kit {

constexpr size_t kTwoOverPiWordCount = 262;
extern const uint64_t kTwoOverPiWords[kTwoOverPiWordCount];

}  // namespace kit
