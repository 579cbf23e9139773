#pragma once
// What a recording holds, as its decoder tells it.

#include <string>

namespace recording {

struct SoundFormat {
  std::string name;  // "FLAC Signed 24 bit PCM"
  int rate = 0;
  int channels = 0;
  bool sixteen_bit_pcm = false;  // its samples are 16-bit integers or narrower
};

}  // namespace recording
