#pragma once
// Every kind of recording libsndfile writes here, as the converter's tests
// and its corpus for comparing builds make them: a 1 kHz tone at -1 dBFS,
// two seconds and an odd tail, on every channel.

#include <cstddef>
#include <string>
#include <vector>

namespace prep_test {

struct InputKind {
  const char* label;
  const char* extension;
  int format;  // libsndfile's major format | subtype
  int rate;
  int channels;
  double least_snr_db;  // 16 bits alone allow about 97 dB
  bool exact_level;     // decoded at -1 dBFS, not at the level a codec or 8 bits give
};

constexpr double kLossless = 90.0;
constexpr double kToneHz = 1000;

const std::vector<InputKind>& InputKinds();

// The kind's file name: its label and extension.
std::string FileName(const InputKind& kind);
size_t ToneFrames(const InputKind& kind);
double ToneAmplitude();
// False when libsndfile cannot write the kind here.
bool WriteTone(const std::string& path, const InputKind& kind);

}  // namespace prep_test
