// Raw 16-bit samples of every kind a user records or makes are never taken
// for a recording in another format, nor for a mismatched WAVE header: at
// every length, from every starting byte, and the generator's own files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "recording/format_recognition.h"
#include "tone/tone_header.h"
#include "tone/tone_lanes.h"

namespace recording {
namespace {

constexpr double kRate = 11025;
constexpr double kPi = 3.14159265358979323846;

using Signal = std::vector<double>;  // in full-scale units

std::vector<uint8_t> Samples(const Signal& signal) {
  std::vector<uint8_t> bytes;
  bytes.reserve(signal.size() * 2);
  for (const double x : signal) {
    const int16_t s = int16_t(std::lround(std::clamp(x, -1.0, 32767.0 / 32768) * 32768));
    bytes.push_back(uint8_t(uint16_t(s) & 0xFF));
    bytes.push_back(uint8_t(uint16_t(s) >> 8));
  }
  return bytes;
}

// A two-pole resonance at `hz` of bandwidth `width`, run over the signal.
void Resonate(Signal& x, double hz, double width) {
  const double r = std::exp(-kPi * width / kRate), theta = 2 * kPi * hz / kRate;
  const double a1 = 2 * r * std::cos(theta), a2 = -r * r, gain = 1 - r;
  double y1 = 0, y2 = 0;
  for (double& v : x) {
    const double y = gain * v + a1 * y1 + a2 * y2;
    y2 = y1;
    y1 = y;
    v = y;
  }
}

// Syllables of a voiced pulse train whose pitch glides and wavers, through
// three formants, with plosive bursts of noise before some and pauses
// between: speech as far as the first bytes are concerned.
Signal Speech(unsigned seed, size_t samples, double level) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(0, 1);
  Signal x(samples, 0.0);
  size_t at = size_t(unit(random) * 400);
  while (at < samples) {
    const size_t syllable = 800 + size_t(unit(random) * 2500);
    if (unit(random) < 0.4) {  // a plosive burst
      for (size_t i = 0; i < 150 && at < samples; ++i, ++at) x[at] = (unit(random) - 0.5) * 0.8;
    }
    const double f0 = 80 + unit(random) * 220, glide = (unit(random) - 0.5) * 0.5;
    double phase = 0;
    for (size_t i = 0; i < syllable && at < samples; ++i, ++at) {
      const double t = double(i) / syllable;
      const double pitch = f0 * (1 + glide * t) * (1 + 0.02 * std::sin(2 * kPi * 5.5 * i / kRate));
      phase += pitch / kRate;
      if (phase >= 1) {
        phase -= 1;
        x[at] += 1.0;
      }
      x[at] *= std::sin(kPi * t);  // the syllable's rise and fall
    }
    at += size_t(unit(random) * 3000);  // a pause
  }
  const double formants[3][2] = {{300 + unit(random) * 500, 80},
                                 {900 + unit(random) * 1300, 120},
                                 {2300 + unit(random) * 800, 200}};
  Signal voiced(x.size(), 0.0);
  for (const auto& f : formants) {
    Signal band = x;
    Resonate(band, f[0], f[1]);
    for (size_t i = 0; i < x.size(); ++i) voiced[i] += band[i];
  }
  const double peak = std::max(1e-9, *std::max_element(voiced.begin(), voiced.end(),
                                                       [](double a, double b) {
                                                         return std::abs(a) < std::abs(b);
                                                       }));
  for (double& v : voiced) v *= level / std::abs(peak);
  return voiced;
}

Signal WhiteNoise(unsigned seed, size_t samples, double level) {
  std::mt19937 random(seed);
  std::normal_distribution<double> normal(0, level);
  Signal x(samples);
  for (double& v : x) v = normal(random);
  return x;
}

// White noise through the usual three-pole approximation of a 1/f slope.
Signal PinkNoise(unsigned seed, size_t samples, double level) {
  Signal x = WhiteNoise(seed, samples, 1);
  double b0 = 0, b1 = 0, b2 = 0;
  for (double& v : x) {
    b0 = 0.99765 * b0 + v * 0.0990460;
    b1 = 0.96300 * b1 + v * 0.2965164;
    b2 = 0.57000 * b2 + v * 1.0526913;
    v = (b0 + b1 + b2 + v * 0.1848) * level / 4;
  }
  return x;
}

Signal Tone(double hz, size_t samples, double level) {
  Signal x(samples);
  for (size_t i = 0; i < samples; ++i) x[i] = level * std::sin(2 * kPi * hz * i / kRate);
  return x;
}

// One or two steps of the smallest value: the floor of a quiet recording.
Signal NearSilence(unsigned seed, size_t samples, int steps) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> step(-steps, steps);
  Signal x(samples);
  for (double& v : x) v = step(random) / 32768.0;
  return x;
}

std::vector<Signal> Corpus() {
  constexpr size_t kLength = 40000;
  std::vector<Signal> corpus;
  const double levels[] = {0.003, 0.03, 0.3, 1.5};  // 1.5: clipped
  for (unsigned seed = 1; seed <= 40; ++seed) {
    for (const double level : levels) corpus.push_back(Speech(seed, kLength, level));
  }
  for (unsigned seed = 1; seed <= 10; ++seed) {
    for (const double level : levels) {
      corpus.push_back(WhiteNoise(seed, kLength, level));
      corpus.push_back(PinkNoise(seed, kLength, level));
    }
  }
  // Steps of the generator, the whole range of audio, and the band's edges.
  const double tones[] = {1, 5, 10, 50, 100, 440, 493.5, 987, 1000, 1329, 2000, 2756.25, 3000,
                          4000, 5000, 5499};
  for (const double hz : tones) {
    for (const double level : {0.001, 0.1, 0.7, 1.0}) corpus.push_back(Tone(hz, kLength, level));
  }
  corpus.push_back(Signal(kLength, 0.0));
  for (unsigned seed = 1; seed <= 4; ++seed) {
    corpus.push_back(NearSilence(seed, kLength, 1));
    corpus.push_back(NearSilence(seed, kLength, 2));
  }
  return corpus;
}

void ExpectPlainSamples(const uint8_t* bytes, size_t count, const std::string& what) {
  const Recognition r = RecogniseRecording(bytes, count);
  EXPECT_EQ(r.kind, RecordingKind::kSamples) << what << " taken for " << r.format;
  EXPECT_EQ(RecordingNotice(bytes, count), std::nullopt) << what;
}

TEST(RawSamples, NeverTakenForAnythingElseFromAnyStartingByte) {
  const std::vector<Signal> corpus = Corpus();
  ASSERT_GT(corpus.size(), 300u);
  for (size_t n = 0; n < corpus.size(); ++n) {
    const std::vector<uint8_t> bytes = Samples(corpus[n]);
    // A file may start anywhere in a signal, also between a sample's bytes.
    for (size_t start = 0; start < 600; ++start) {
      ExpectPlainSamples(bytes.data() + start, std::min<size_t>(bytes.size() - start, 65536),
                         "signal " + std::to_string(n) + " from byte " + std::to_string(start));
    }
  }
}

TEST(RawSamples, NeverTakenForAnythingElseAtAnyLength) {
  const Signal speech = Speech(7, 200000, 0.5), noise = WhiteNoise(7, 200000, 0.3);
  for (const Signal* signal : {&speech, &noise}) {
    const std::vector<uint8_t> bytes = Samples(*signal);
    for (const size_t length : {0, 1, 2, 3, 4, 11, 12, 44, 100, 4095, 32767, 32768, 36864, 65535,
                                65536, 100000, 400000}) {
      // A heap block of exactly the file's bytes, up to what recognition reads.
      const std::vector<uint8_t> file(bytes.begin(),
                                      bytes.begin() + std::min<size_t>(length, 65536));
      ExpectPlainSamples(file.data(), file.size(), "length " + std::to_string(length));
    }
  }
}

TEST(RawSamples, RandomBytesAreNeverTakenForARecording) {
  for (unsigned seed = 0; seed < 3000; ++seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(1 + seed % 8192);
    for (uint8_t& b : bytes) b = uint8_t(random());
    ExpectPlainSamples(bytes.data(), bytes.size(), "seed " + std::to_string(seed));
  }
}

TEST(RawSamples, TheGeneratorsFilesAreItsCanonicalInput) {
  const tone::ToneHeader header = tone::FillToneHeader();
  for (const uint16_t step : {2, 20, 880, 1974, 2658, 10998}) {
    tone::ToneSamples samples;
    tone::SynthesiseToneFast(step, samples);
    std::vector<uint8_t> file(header.begin(), header.end());
    for (const int16_t s : samples) {
      file.push_back(uint8_t(uint16_t(s) & 0xFF));
      file.push_back(uint8_t(uint16_t(s) >> 8));
    }
    ExpectPlainSamples(file.data(), std::min<size_t>(file.size(), 65536),
                       "tone step " + std::to_string(step));
    // Its samples without the header, too.
    ExpectPlainSamples(file.data() + 44, std::min<size_t>(file.size() - 44, 65536),
                       "tone step " + std::to_string(step) + " without its header");
  }
}

}  // namespace
}  // namespace recording
