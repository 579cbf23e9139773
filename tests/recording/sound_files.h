#pragma once
// Test recordings written by libsndfile itself, in any form it writes, and
// the canonical output read back as samples.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace prep_test {

// amplitude x sin(2 pi hz n / rate) for n = 0 .. frames-1.
std::vector<double> Sine(size_t frames, double hz, double rate, double amplitude);

// The same signal on every channel; libsndfile's format code (major | subtype).
// False when libsndfile cannot write it here.
bool WriteSound(const std::string& path, int format, int rate, int channels,
                const std::vector<double>& signal);
// One signal per channel, all of one length.
bool WriteChannels(const std::string& path, int format, int rate,
                   const std::vector<std::vector<double>>& channels);

// The samples after the 44-byte header of a canonical file.
std::vector<int16_t> CanonicalSamples(const std::string& bytes);
// The same as fractions of full scale.
std::vector<double> Scaled(const std::vector<int16_t>& samples);

// A recording as libsndfile decodes it, its channels' mean; empty when it cannot.
std::vector<double> DecodedMean(const std::string& path);

struct ToneFit {
  double amplitude;  // relative to full scale
  double snr_db;     // the fitted tone against everything else
};
// A least-squares fit of a tone of exactly `hz` (and an offset) to the
// samples from `first` to `last` (exclusive) of a recording at `rate`.
ToneFit FitTone(const std::vector<double>& x, double hz, double rate, size_t first, size_t last);

}  // namespace prep_test
