// What the conversion does to the samples themselves: canonical inputs pass
// untouched, channels are mixed or taken, values round to the nearest and
// clip where counted, and dither is repeatable.

#include "recording/conversion.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <string>
#include <vector>

#include "kit/wave_format.h"
#include "tests/platform/temp_directory.h"
#include "tests/recording/sound_files.h"

namespace prep_test {
namespace {

recording::ConversionSettings Settings(int channel, bool dither) {
  recording::ConversionSettings settings;
  settings.channel = channel;
  settings.dither = dither;
  return settings;
}


using recording::Conversion;
using recording::ConversionSettings;

constexpr int kWav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
constexpr int kWavFloat = SF_FORMAT_WAV | SF_FORMAT_FLOAT;

// Uses EXPECT_TRUE because the ASSERT macros need a function returning void. After a failure the
// test goes on with whatever the conversion holds, and the reason is in the log.
Conversion Convert(const std::string& path, const ConversionSettings& settings = {}) {
  Conversion conversion;
  std::string reason;
  EXPECT_TRUE(recording::ConvertRecording(path, settings, conversion, reason)) << reason;
  return conversion;
}

// Builds the file by hand, two bytes a sample with the low byte first. Going through uint16_t
// keeps the masks and shifts plain for negative values: -54 is 0xFFCA and is written as CA FF.
std::string CanonicalFile(const std::vector<int16_t>& samples) {
  const auto header = kit::CanonicalWaveHeader(uint32_t(samples.size() * 2));
  std::string bytes(header.begin(), header.end());
  for (int16_t s : samples) bytes += {char(uint16_t(s) & 0xFF), char(uint16_t(s) >> 8)};
  return bytes;
}

// Dither is asked for in the second round and must still change nothing, since these samples need
// no rounding.
TEST(Conversion, CanonicalInputComesOutByteForByteWithAndWithoutDither) {
  TempDirectory dir;
  // Every edge of the range, and an odd count.
  const std::string bytes = CanonicalFile({0, 1, -1, 32767, -32768, 12345, -54, 7});
  dir.Write("take.wav", bytes);
  for (const bool dither : {false, true}) {
    const Conversion conversion = Convert(dir / "take.wav", Settings(recording::kMeanOfChannels, dither));
    // The comparison sits inside EXPECT_TRUE so that a mismatch does not print both files byte by
    // byte.
    EXPECT_TRUE(conversion.bytes == bytes) << "dither " << dither;
    EXPECT_EQ(conversion.clipped, 0u);
  }
}

struct SampleCase {
  const char* label;
  int format;
  // One inner vector for each channel, all of one length, holding values where 1.0 is full scale.
  std::vector<std::vector<double>> channels;  // at 11025 Hz: no resampling
  // 0 asks for the mean of the channels; otherwise the channel is counted from 1, so 3 takes the
  // third.
  int take;
  std::vector<int16_t> expected;
  // Counts samples whose rounded value lies outside the 16-bit range, not those that merely land
  // on its edge.
  uint64_t clipped;
};
void PrintTo(const SampleCase& c, std::ostream* out) { *out << c.label; }

// One 16-bit step. Full scale 1.0 is 32768 steps, one more than the largest sample, while -1.0 is
// exactly the smallest.
constexpr double kStep = 1.0 / 32768;
// In FloatClipsAndCounts the four counted are 1.0, 1.5, -1.25 and 32767.5 steps, whose half rounds
// to the even 32768. -32768.5 steps rounds to the even -32768, which fits and is not counted. In
// StereoMeanRoundsToEven the means are 200.5, 201.5 and -7.5, giving 200, 202 and -8.
const SampleCase kSampleCases[] = {
    // Halves go to the even neighbour; beyond full scale is held and counted.
    {"FloatRoundsToNearestEven",
     kWavFloat,
     {{0.5 * kStep, 1.5 * kStep, 2.5 * kStep, -0.5 * kStep, -1.5 * kStep, 0.7 * kStep,
       -0.3 * kStep}},
     0,
     {0, 2, 2, 0, -2, 1, 0},
     0},
    {"FloatClipsAndCounts",
     kWavFloat,
     {{1.0, 1.5, -1.0, -1.25, 32767.49 * kStep, 32767.5 * kStep, -32768.5 * kStep}},
     0,
     {32767, 32767, -32768, -32768, 32767, 32767, -32768},
     3 + 1},
    {"StereoMeanRoundsToEven",
     kWav16,
     {{100 * kStep, 101 * kStep, -7 * kStep}, {301 * kStep, 302 * kStep, -8 * kStep}},
     0,
     {200, 202, -8},
     0},
    {"SecondChannelTakenAlone",
     kWav16,
     {{100 * kStep, 101 * kStep, -7 * kStep}, {301 * kStep, 302 * kStep, -8 * kStep}},
     2,
     {301, 302, -8},
     0},
    {"ThirdOfThreeChannels",
     kWavFloat,
     {{0.1, 0.2}, {0.3, 0.4}, {-0.25, 0.75}},
     3,
     {-8192, 24576},
     0},
};

class SampleValues : public ::testing::TestWithParam<SampleCase> {};

TEST_P(SampleValues, ComeOutAsRoundedMixedAndClipped) {
  const SampleCase& c = GetParam();
  TempDirectory dir;
  ASSERT_TRUE(WriteChannels(dir / "in.wav", c.format, 11025, c.channels));
  // Dither is off because the expected values are exact.
  const Conversion conversion = Convert(dir / "in.wav", Settings(c.take, false));
  EXPECT_EQ(CanonicalSamples(conversion.bytes), c.expected);
  EXPECT_EQ(conversion.clipped, c.clipped);
}

INSTANTIATE_TEST_SUITE_P(Table, SampleValues, ::testing::ValuesIn(kSampleCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(Conversion, SameBytesOnEveryRunAndDitherOnlyAddsNoiseOfAStep) {
  TempDirectory dir;
  // 24-bit input at 48 kHz has to be resampled and rounded, so here dither has something to act
  // on, unlike in the canonical case.
  ASSERT_TRUE(WriteSound(dir / "in.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 48000, 2,
                         Sine(48000, 440, 48000, 0.3)));
  const Conversion plain = Convert(dir / "in.flac"), again = Convert(dir / "in.flac");
  const Conversion dithered = Convert(dir / "in.flac", Settings(recording::kMeanOfChannels, true));
  EXPECT_TRUE(plain.bytes == again.bytes);
  EXPECT_TRUE(dithered.bytes ==
              Convert(dir / "in.flac", Settings(recording::kMeanOfChannels, true)).bytes);
  // Without this check the bound below would also pass if the dither setting were ignored.
  EXPECT_FALSE(dithered.bytes == plain.bytes);
  const std::vector<int16_t> a = CanonicalSamples(plain.bytes),
                             b = CanonicalSamples(dithered.bytes);
  // Must stop the test on a mismatch, since the loop indexes both vectors by the length of the
  // first.
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) ASSERT_LE(std::abs(a[i] - b[i]), 1) << "sample " << i;
}

TEST(Conversion, LengthIsTheRoundedRatioOfTheRates) {
  struct Case {
    uint64_t frames;
    uint32_t rate;
    uint64_t samples;
  };
  // The length is frames * 11025 / rate: 3 frames at 48000 give 0.69 and so 1 sample, 1 frame
  // gives 0.23 and so none. The last row is a year at 48 kHz: about 1.5e12 frames, too many for 32
  // bits, and their product with 11025, about 1.7e16, is beyond the 2^53 up to which a double
  // holds every integer.
  const Case cases[] = {
      {0, 48000, 0},
      {1, 48000, 0},
      {3, 48000, 1},
      {48000, 48000, 11025},
      {10, 44100, 3},  // 2.5: halves up
      {44101, 44100, 11025},
      {11025, 11025, 11025},
      {1, 8000, 1},
      {uint64_t(48000) * 3600 * 24 * 365, 48000, uint64_t(11025) * 3600 * 24 * 365}};
  for (const Case& c : cases) {
    EXPECT_EQ(recording::CanonicalLength(c.frames, c.rate), c.samples)
        << c.frames << " at " << c.rate;
  }
}

// Standard input and a caller's buffer go through the same decoding as a file.
TEST(ConversionFromBytes, GivesTheBytesOfTheSameFileConverted) {
  TempDirectory dir;
  const struct {
    const char* name;
    int format;
  } kinds[] = {{"a.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24},
               {"a.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
               {"a.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III},
               {"a.wav", kWavFloat}};
  for (const auto& kind : kinds) {
    ASSERT_TRUE(WriteSound(dir / kind.name, kind.format, 44100, 2, Sine(20000, 440, 44100, 0.3)))
        << kind.name;
    const std::string file = dir.Read(kind.name);
    Conversion from_bytes;
    std::string reason;
    // The empty settings here are the same defaults Convert uses for the path below, so any
    // difference comes from the way the bytes are read.
    ASSERT_TRUE(recording::ConvertRecordingBytes(file.data(), file.size(), {}, from_bytes, reason))
        << kind.name << ": " << reason;
    const Conversion from_path = Convert(dir / kind.name);
    EXPECT_TRUE(from_bytes.bytes == from_path.bytes) << kind.name;
    EXPECT_EQ(from_bytes.source.name, from_path.source.name);
    EXPECT_EQ(from_bytes.frames, from_path.frames);
  }
}

TEST(ConversionFromBytes, RefusesWhatDoesNotDecodeAsTheFileEntryDoes) {
  TempDirectory dir;
  const std::string noise = "not a recording at all, only text of some length.";
  dir.Write("noise.bin", noise);
  for (const std::string& bytes : {std::string(), noise}) {
    Conversion from_bytes, from_path;
    std::string bytes_reason, path_reason;
    EXPECT_FALSE(
        recording::ConvertRecordingBytes(bytes.data(), bytes.size(), {}, from_bytes, bytes_reason));
    // Finding the prefix at position 0 with rfind is a test for how the text starts; the rest is
    // left open because it differs with the input.
    EXPECT_EQ(bytes_reason.rfind("not a recording libsndfile can decode: ", 0), 0u) << bytes_reason;
    // The empty input is tried through the buffer entry only; the file written above holds the
    // noise.
    if (bytes.empty()) continue;
    EXPECT_FALSE(recording::ConvertRecording(dir / "noise.bin", {}, from_path, path_reason));
    EXPECT_EQ(bytes_reason, path_reason);
  }
}

}  // namespace
}  // namespace prep_test
