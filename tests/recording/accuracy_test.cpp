// Every kind of input libsndfile writes here, converted: a 1 kHz tone at
// -1 dBFS comes out at 1 kHz with the amplitude the input decodes to (for
// lossless inputs -1 dBFS itself), as clean as 16 bits allow for lossless
// inputs, and as long as the rates say.

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <string>

#include "tests/platform/temp_directory.h"
#include "recording/conversion.h"
#include "tests/recording/input_kinds.h"
#include "tests/recording/sound_files.h"

namespace prep_test {

void PrintTo(const InputKind& k, std::ostream* out) { *out << k.label; }

namespace {

using recording::Conversion;
using recording::ConvertRecording;

class EveryInputKind : public ::testing::TestWithParam<InputKind> {};

TEST_P(EveryInputKind, ToneComesOutAtItsFrequencyAmplitudeAndLength) {
  const InputKind& kind = GetParam();
  TempDirectory dir;
  const std::string path = dir / FileName(kind);
  // The odd tail makes the length a rounding.
  const size_t frames = ToneFrames(kind);
  ASSERT_TRUE(WriteTone(path, kind));
  Conversion conversion;
  std::string reason;
  ASSERT_TRUE(ConvertRecording(path, {}, conversion, reason)) << reason;

  const std::vector<double> samples = Scaled(CanonicalSamples(conversion.bytes));
  // A lossy codec may add or drop its own padding; the rule holds for what it decodes.
  EXPECT_EQ(samples.size(), size_t(std::floor(conversion.frames * 11025.0 / kind.rate + 0.5)));
  if (kind.least_snr_db >= kLossless) {
    EXPECT_EQ(conversion.frames, frames);
  }
  EXPECT_EQ(conversion.clipped, 0u);
  // A tenth of a second clear of the ends, where the tone starts and stops abruptly.
  const ToneFit fit = FitTone(samples, kToneHz, 11025, 1100, samples.size() - 1100);
  const std::vector<double> input = DecodedMean(path);
  const size_t margin = size_t(kind.rate) / 10;
  const ToneFit given = FitTone(input, kToneHz, kind.rate, margin, input.size() - margin);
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

INSTANTIATE_TEST_SUITE_P(Table, EveryInputKind, ::testing::ValuesIn(InputKinds()),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace prep_test
