// The converter bench's recording and its yardstick: a stereo sum of tones,
// some of them above what 11025 Hz can hold, written at 48 kHz in 24 bits;
// and the signal-to-noise ratio of a conversion against the exact mean of
// the channels' tones below 5 kHz, computed at 11025 Hz.
//   bench_recording make OUT_FILE SECONDS     (FLAC or WAV by the extension)
//   bench_recording snr CONVERTED.wav         prints "SNR 97.12 dB"

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr int kOutRate = 11025;
constexpr double kTwoPi = 6.283185307179586476925286766559;

struct Tone {
  int hz;
  double amplitude;
  double phase;
};
// Left and right; the tones at 7 and 12 kHz must not come through.
const std::vector<Tone> kLeft = {
    {440, 0.30, 0.0}, {1000, 0.20, 0.3}, {3150, 0.10, 1.1}, {7000, 0.08, 0.0}};
const std::vector<Tone> kRight = {
    {440, 0.30, 0.0}, {2200, 0.15, 0.7}, {4400, 0.05, 2.0}, {12000, 0.08, 0.5}};
constexpr int kKeptBelow = 5000;

// Exact phase for any sample number: hz x n is an integer, reduced by the rate.
double Sum(const std::vector<Tone>& tones, uint64_t n, int rate, int below) {
  double sum = 0;
  for (const Tone& t : tones) {
    if (t.hz >= below) continue;
    const uint64_t turns = (uint64_t(t.hz) * n) % uint64_t(rate);
    sum += t.amplitude * std::sin(kTwoPi * double(turns) / rate + t.phase);
  }
  return sum;
}

int Make(const std::string& path, long seconds) {
  const bool flac = path.size() > 5 && path.compare(path.size() - 5, 5, ".flac") == 0;
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 2;
  info.format = (flac ? SF_FORMAT_FLAC : SF_FORMAT_WAV) | SF_FORMAT_PCM_24;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), sf_strerror(nullptr));
    return 1;
  }
  constexpr size_t kChunk = 48000;
  std::vector<int> frames(2 * kChunk);
  const uint64_t total = uint64_t(seconds) * kRate;
  for (uint64_t at = 0; at < total; at += kChunk) {
    for (size_t i = 0; i < kChunk; ++i) {
      frames[2 * i] = int(std::lrint(Sum(kLeft, at + i, kRate, kRate) * 8388607.0)) * 256;
      frames[2 * i + 1] = int(std::lrint(Sum(kRight, at + i, kRate, kRate) * 8388607.0)) * 256;
    }
    if (sf_writef_int(file, frames.data(), kChunk) != sf_count_t(kChunk)) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), sf_strerror(file));
      return 1;
    }
  }
  return sf_close(file) == 0 ? 0 : 1;
}

int Snr(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr || info.samplerate != kOutRate || info.channels != 1) {
    std::fprintf(stderr, "%s: not an 11025 Hz mono file\n", path.c_str());
    return 1;
  }
  std::vector<double> block(kOutRate);
  double signal = 0, noise = 0;
  uint64_t n = 0;
  // A second clear of each end, where the filters see the tones start and stop.
  const uint64_t first = kOutRate, last = uint64_t(info.frames) - kOutRate;
  sf_count_t got;
  while ((got = sf_readf_double(file, block.data(), kOutRate)) > 0) {
    for (sf_count_t i = 0; i < got; ++i, ++n) {
      if (n < first || n >= last) continue;
      const double reference =
          0.5 * (Sum(kLeft, n, kOutRate, kKeptBelow) + Sum(kRight, n, kOutRate, kKeptBelow));
      signal += reference * reference;
      noise += (block[size_t(i)] - reference) * (block[size_t(i)] - reference);
    }
  }
  sf_close(file);
  std::printf("SNR %.2f dB\n", 10 * std::log10(signal / noise));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "make") == 0) return Make(argv[2], std::atol(argv[3]));
  if (argc == 3 && std::strcmp(argv[1], "snr") == 0) return Snr(argv[2]);
  std::fprintf(stderr, "usage: bench_recording make OUT_FILE SECONDS | snr CONVERTED.wav\n");
  return 2;
}
