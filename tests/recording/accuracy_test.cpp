// Every kind of input libsndfile writes here, converted: a 1 kHz tone at
// -1 dBFS comes out at 1 kHz with the amplitude the input decodes to (for
// lossless inputs -1 dBFS itself), as clean as 16 bits allow for lossless
// inputs, and as long as the rates say.

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <string>

#include "tests/platform/temp_directory.h"
#include "tests/recording/sound_files.h"
#include "recording/conversion.h"

namespace prep_test {
namespace {

using recording::Conversion;
using recording::ConvertRecording;

struct InputKind {
  const char* label;
  const char* name;
  int format;
  int rate;
  int channels;
  double least_snr_db;  // 16 bits alone allow about 97 dB
  bool exact_level;     // decoded at -1 dBFS, not at the level a codec or 8 bits give
};
void PrintTo(const InputKind& k, std::ostream* out) { *out << k.label; }

constexpr double kLossless = 90.0;
const InputKind kKinds[] = {
    {"Wav16At44k1Mono", "a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, kLossless, true},
    {"Wav24At48kStereo", "a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 48000, 2, kLossless, true},
    {"WavFloatAt48kStereo", "a.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 2, kLossless, true},
    {"Wav8At44k1Mono", "a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 44100, 1, 45.0, false},
    {"WavexDoubleAt96k", "a.wav", SF_FORMAT_WAVEX | SF_FORMAT_DOUBLE, 96000, 2, kLossless, true},
    {"W64Int32At22k05", "a.w64", SF_FORMAT_W64 | SF_FORMAT_PCM_32, 22050, 1, kLossless, true},
    {"Rf64At8k", "a.rf64", SF_FORMAT_RF64 | SF_FORMAT_PCM_16, 8000, 1, kLossless, true},
    {"Aiff16At44k1Stereo", "a.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 44100, 2, kLossless, true},
    {"CafFloatAt32k", "a.caf", SF_FORMAT_CAF | SF_FORMAT_FLOAT, 32000, 1, kLossless, true},
    {"Flac16At44k1Stereo", "a.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 2, kLossless, true},
    {"Flac24At48kStereo", "a.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 48000, 2, kLossless, true},
    {"OggVorbisAt44k1Stereo", "a.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 30.0, false},
    {"OggOpusAt48kStereo", "a.opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, 48000, 2, 30.0, false},
    {"Mp3At44k1Stereo", "a.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2, 30.0, false},
    {"Mp3At48kMono", "a.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 48000, 1, 30.0, false},
};

class EveryInputKind : public ::testing::TestWithParam<InputKind> {};

TEST_P(EveryInputKind, ToneComesOutAtItsFrequencyAmplitudeAndLength) {
  const InputKind& kind = GetParam();
  TempDirectory dir;
  // Two seconds and an odd tail, so the length must be rounded.
  const size_t frames = size_t(kind.rate) * 2 + 37;
  const double amplitude = std::pow(10.0, -1.0 / 20);
  ASSERT_TRUE(WriteSound(dir / kind.name, kind.format, kind.rate, kind.channels,
                         Sine(frames, 1000, kind.rate, amplitude)));
  Conversion conversion;
  std::string reason;
  ASSERT_TRUE(ConvertRecording(dir / kind.name, {}, conversion, reason)) << reason;

  const std::vector<double> samples = Scaled(CanonicalSamples(conversion.bytes));
  // A lossy codec may add or drop its own padding; the rule holds for what it decodes.
  EXPECT_EQ(samples.size(), size_t(std::floor(conversion.frames * 11025.0 / kind.rate + 0.5)));
  if (kind.least_snr_db >= kLossless) {
    EXPECT_EQ(conversion.frames, frames);
  }
  EXPECT_EQ(conversion.clipped, 0u);
  // A tenth of a second clear of the ends, where the tone starts and stops abruptly.
  const ToneFit fit = FitTone(samples, 1000, 11025, 1100, samples.size() - 1100);
  const std::vector<double> input = DecodedMean(dir / kind.name);
  const size_t margin = size_t(kind.rate) / 10;
  const ToneFit given = FitTone(input, 1000, kind.rate, margin, input.size() - margin);
  const double db = 20 * std::log10(fit.amplitude);
  EXPECT_NEAR(db, 20 * std::log10(given.amplitude), 0.01);
  if (kind.exact_level) {
    EXPECT_NEAR(db, -1.0, 0.01);
  }
  EXPECT_GE(fit.snr_db, kind.least_snr_db);
  RecordProperty("snr_db", std::to_string(fit.snr_db));
  RecordProperty("amplitude_dbfs", std::to_string(db));
  RecordProperty("amplitude_vs_input_db", std::to_string(db - 20 * std::log10(given.amplitude)));
}

INSTANTIATE_TEST_SUITE_P(Table, EveryInputKind, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace prep_test
