/*
 * Joins header and samples by copying their memory: 76 + 44100 = 44176 bytes.
 */
#include "tone/tone_bytes.h"

namespace tone {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "test files hold little-endian samples, taken from memory as they are");

std::string ToneFileBytes(const ToneHeader& header, const ToneSamples& samples) {
  std::string bytes(reinterpret_cast<const char*>(header.data()), header.size());
  // sizeof counts bytes, whereas size() would give 22050 samples.
  bytes.append(reinterpret_cast<const char*>(samples.data()), sizeof samples);
  return bytes;
}

}  // namespace tone
