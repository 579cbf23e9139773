// The yardstick for the analyser's speed: the same frame analysis (window,
// nine probes by their three-term recurrence, 41-point band median, level)
// written plainly in double precision, with no six-byte rounding, on one
// thread. Prints frames per second over a recording, best of RUNS.
//   plain_double FILE [RUNS]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "analysis/frame_geometry.h"
#include "analysis/tremor.h"
#include "analysis/tremor_band.h"

namespace {

using analysis::kFrameSamples;
constexpr size_t kStepSamples = analysis::kBlockSamples;
constexpr size_t kMaxFrames = analysis::kMaxFrames;
constexpr int kProbes = analysis::kProbeCount;
constexpr int kPoints = analysis::kBandPoints;
const double kTwoPi = 2.0 * std::acos(-1.0);

double ProbeMagnitude(int probe, const double* x) {
  const double w = probe * kTwoPi / 131072.0;
  double s2 = std::sin(-2.0 * w), s1 = std::sin(-w);
  double c2 = std::cos(-2.0 * w), c1 = std::cos(-w);
  const double k = 2.0 * c1;
  double sum_c = 0.0, sum_s = 0.0;
  for (size_t n = 0; n < kFrameSamples; ++n) {
    const double s0 = k * s1 - s2;
    s2 = s1;
    s1 = s0;
    const double c0 = k * c1 - c2;
    c2 = c1;
    c1 = c0;
    sum_c += x[n] * c0;
    sum_s += x[n] * s0;
  }
  return std::sqrt(sum_c * sum_c + sum_s * sum_s);
}

int BandMedian(const double* m) {
  double points[kPoints];
  for (int i = 0; i + 1 < kProbes; ++i) {
    const double step = (m[i + 1] - m[i]) / 5.0;
    for (int j = 0; j < 5; ++j) points[5 * i + j] = m[i] + j * step;
  }
  points[kPoints - 1] = m[kProbes - 1];
  double total = 0.0;
  for (const double p : points) total += p;
  double acc = 0.0;
  for (int k = 0; k < kPoints; ++k) {
    acc += points[k];
    if (acc > total / 2.0) return k;
  }
  return 0;
}

int Level(const double* x) {
  double sum = 1.0;
  for (size_t n = 7168; n < 9216; ++n) sum += std::fabs(x[n]);
  return int(std::lround(sum / 8192.0));
}

struct Figures {
  long index_sum = 0;
  long level_sum = 0;
};

Figures AnalyseAll(const std::vector<int16_t>& samples, size_t frames, const std::vector<double>& window) {
  std::vector<double> x(kFrameSamples);
  double m[kProbes];
  Figures figures;
  for (size_t f = 0; f < frames; ++f) {
    const int16_t* frame = samples.data() + f * kStepSamples;
    for (size_t n = 0; n < kFrameSamples; ++n) x[n] = frame[n] * window[n];
    for (int i = 0; i < kProbes; ++i) m[i] = ProbeMagnitude(95 + 6 * i, x.data());
    figures.index_sum += BandMedian(m);
    figures.level_sum += Level(x.data());
  }
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s FILE [RUNS]\n", argv[0]);
    return 2;
  }
  const int runs = argc == 3 ? std::atoi(argv[2]) : 3;
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in || bytes.size() < 2 * kFrameSamples || runs < 1) {
    std::fprintf(stderr, "%s: cannot read a whole frame from %s\n", argv[0], argv[1]);
    return 1;
  }
  // Samples are little-endian words, as on this host.
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  const size_t frames = std::min(kMaxFrames, (samples.size() - kFrameSamples) / kStepSamples + 1);

  std::vector<double> window(kFrameSamples);
  for (size_t n = 0; n < kFrameSamples; ++n) window[n] = 1.0 - std::cos(kTwoPi * double(n) / double(kFrameSamples));

  double best = INFINITY;
  Figures figures;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    figures = AnalyseAll(samples, frames, window);
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::printf("plain double: %zu frames, best %.3f s of %d: %.1f frames/s (mean index %.2f, mean level %.1f)\n",
              frames, best, runs, frames / best, double(figures.index_sum) / frames,
              double(figures.level_sum) / frames);
  return 0;
}
