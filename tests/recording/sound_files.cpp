/*
 * Synthesises test signals, writes them through libsndfile, and reads results back for
 * measurement. On the way out, WriteSound repeats a single signal per channel and leaves the
 * interleaving and writing to WriteChannels. On the way back, samples come either from canonical
 * bytes, through CanonicalSamples and Scaled, or from a decoded file, through DecodedMean. Both
 * routes end in fractions of full scale, which is what FitTone needs to compare its amplitude with
 * the one given to Sine.
 */
#include "tests/recording/sound_files.h"

#include <sndfile.h>

#include <cmath>

namespace prep_test {

namespace {
constexpr double kPi = 3.14159265358979323846;  // M_PI is POSIX's, not C++'s
}  // namespace

std::vector<double> Sine(size_t frames, double hz, double rate, double amplitude) {
  std::vector<double> signal(frames);
  for (size_t n = 0; n < frames; ++n) signal[n] = amplitude * std::sin(2 * kPi * hz * n / rate);
  return signal;
}

// The first channel sets the frame count, so there must be at least one and no other may be
// shorter.
bool WriteChannels(const std::string& path, int format, int rate,
                   const std::vector<std::vector<double>>& channels) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = static_cast<int>(channels.size());
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) return false;
  const size_t frames = channels[0].size(), width = channels.size();
  // libsndfile takes whole frames: in stereo, frame 3 of channel 1 lands at index 3 * 2 + 1 = 7.
  std::vector<double> interleaved(frames * width);
  for (size_t n = 0; n < frames; ++n)
    for (size_t c = 0; c < width; ++c) interleaved[n * width + c] = channels[c][n];
  const sf_count_t written =
      sf_writef_double(file, interleaved.data(), static_cast<sf_count_t>(frames));
  // The close comes first in the condition so that the file is closed even after a short write;
  // closing can also fail by itself.
  return sf_close(file) == 0 && written == static_cast<sf_count_t>(frames);
}

bool WriteSound(const std::string& path, int format, int rate, int channels,
                const std::vector<double>& signal) {
  return WriteChannels(path, format, rate, std::vector<std::vector<double>>(channels, signal));
}

std::vector<int16_t> CanonicalSamples(const std::string& bytes) {
  std::vector<int16_t> samples;
  // Comparing at + 1 drops an odd last byte, and input of 45 bytes or fewer gives no samples.
  for (size_t at = 44; at + 1 < bytes.size(); at += 2)
    samples.push_back(static_cast<int16_t>(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8));
  // The uint8_t casts stop a negative char from spreading its sign over the other byte: 0x34, 0xFF
  // becomes 0xFF34, which is -204.
  return samples;
}

std::vector<double> Scaled(const std::vector<int16_t>& samples) {
  std::vector<double> x;
  for (int16_t sample : samples) x.push_back(sample / 32768.0);
  return x;
}

std::vector<double> DecodedMean(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr) return {};
  std::vector<double> frame(size_t(info.channels)), mean;
  // Reads one frame at a time until none is left, so the length need not be known beforehand.
  while (sf_readf_double(file, frame.data(), 1) == 1) {
    double sum = 0;
    for (double v : frame) sum += v;
    mean.push_back(sum / info.channels);
  }
  sf_close(file);
  return mean;
}

// The range must lie within x and hold enough samples to tell sine, cosine and offset apart; an
// empty one makes the determinant zero and the results NaN.
ToneFit FitTone(const std::vector<double>& x, double hz, double rate, size_t first, size_t last) {
  const auto sine = [&](size_t n) { return std::sin(2 * kPi * hz * n / rate); };
  const auto cosine = [&](size_t n) { return std::cos(2 * kPi * hz * n / rate); };
  // Normal equations for x = a sin + b cos + c.
  double ss = 0, sc = 0, cc = 0, s1 = 0, c1 = 0, n1 = 0, xs = 0, xc = 0, x1 = 0;
  for (size_t n = first; n < last; ++n) {
    const double s = sine(n), c = cosine(n);
    ss += s * s, sc += s * c, cc += c * c, s1 += s, c1 += c, n1 += 1;
    xs += x[n] * s, xc += x[n] * c, x1 += x[n];
  }
  // Cramer's rule on the 3 x 3 system.
  const auto det = [](double a, double b, double c, double d, double e, double f, double g,
                      double h, double i) {
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  };
  const double d = det(ss, sc, s1, sc, cc, c1, s1, c1, n1);
  // Each unknown is the determinant with its own column replaced by (xs, xc, x1), over d.
  const double a = det(xs, sc, s1, xc, cc, c1, x1, c1, n1) / d;
  const double b = det(ss, xs, s1, sc, xc, c1, s1, x1, n1) / d;
  const double k = det(ss, sc, xs, sc, cc, xc, s1, c1, x1) / d;
  double tone = 0, rest = 0;
  for (size_t n = first; n < last; ++n) {
    const double fit = a * sine(n) + b * cosine(n) + k;
    tone += fit * fit;
    rest += (x[n] - fit) * (x[n] - fit);
  }
  // Combining both parts makes the amplitude independent of phase, so a codec's delay does not
  // matter: a = 0.3 and b = 0.4 give 0.5. The offset counts with the tone, and a power ratio of
  // 1000 is 30 dB.
  return {std::hypot(a, b), 10 * std::log10(tone / rest)};
}

}  // namespace prep_test
