// The yardstick for the analyser's speed: the same frame analysis (window,
// nine probes by their three-term recurrence, 41-point band median, level)
// written plainly in double precision, with no six-byte rounding, on one
// thread, the probes in AVX2 lanes. Prints frames per second over a recording, best of RUNS.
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

#include <immintrin.h>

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

// The nine probes' cosine and sine sums side by side, four lanes to a
// vector (AVX2): every lane runs its own recurrence y0 = k y1 - y2 and sum
// as the one-probe loop writes them, a multiply and an add apart, so the
// magnitudes are those of the probes one at a time.
constexpr int kLanes = 2 * kProbes + 2;
constexpr int kVectors = kLanes / 4;

__attribute__((target("avx2"))) void ProbeMagnitudes(const double* x, double* m) {
  alignas(32) double k[kLanes] = {}, y1[kLanes] = {}, y2[kLanes] = {}, sums[kLanes];
  for (int i = 0; i < kProbes; ++i) {
    const double w = (95 + 6 * i) * kTwoPi / 131072.0;
    k[2 * i] = k[2 * i + 1] = 2.0 * std::cos(-w);
    y1[2 * i] = std::cos(-w);
    y1[2 * i + 1] = std::sin(-w);
    y2[2 * i] = std::cos(-2.0 * w);
    y2[2 * i + 1] = std::sin(-2.0 * w);
  }
  __m256d kv[kVectors], a[kVectors], b[kVectors], sum[kVectors];
  for (int v = 0; v < kVectors; ++v) {
    kv[v] = _mm256_load_pd(k + 4 * v);
    a[v] = _mm256_load_pd(y1 + 4 * v);
    b[v] = _mm256_load_pd(y2 + 4 * v);
    sum[v] = _mm256_setzero_pd();
  }
  for (size_t n = 0; n < kFrameSamples; ++n) {
    const __m256d xn = _mm256_broadcast_sd(x + n);
    for (int v = 0; v < kVectors; ++v) {
      const __m256d y0 = _mm256_sub_pd(_mm256_mul_pd(kv[v], a[v]), b[v]);
      b[v] = a[v];
      a[v] = y0;
      sum[v] = _mm256_add_pd(sum[v], _mm256_mul_pd(xn, y0));
    }
  }
  for (int v = 0; v < kVectors; ++v) _mm256_store_pd(sums + 4 * v, sum[v]);
  for (int i = 0; i < kProbes; ++i) m[i] = std::sqrt(sums[2 * i] * sums[2 * i] + sums[2 * i + 1] * sums[2 * i + 1]);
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
    ProbeMagnitudes(x.data(), m);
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
