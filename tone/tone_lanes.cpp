#include "tone/tone_lanes.h"

#include <algorithm>
#include <limits>

#include "tone/sine_lanes.h"
#include "tone/tone_timeline.h"
#include "kit/runtime_error.h"
#include "kit/vector_real6.h"

namespace tone {

namespace {

// Nearest integer, halves away from zero: adding ±0.5 is exact for a Real6
// from 2^-14 to 2^12 in magnitude and stays below 1 under that, so
// truncation finishes it.
VSA_AVX2 __m128i RoundHalfAway(__m256d v) {
  const __m256d half = _mm256_or_pd(_mm256_and_pd(v, _mm256_set1_pd(-0.0)), _mm256_set1_pd(0.5));
  return _mm256_cvttpd_epi32(_mm256_add_pd(v, half));
}

// A block at a time, so that the sines of a whole block are in flight at once
// and their few doubtful lanes are settled together.
VSA_AVX2 void Synthesise(double omega_value, ToneSamples& samples) {
  const Timeline& line = SharedTimeline();
  const double* time = kit::ValuesOf(line.time.data());
  const double* ten_hertz = kit::ValuesOf(line.ten_hertz.data());
  const __m256d omega = _mm256_set1_pd(omega_value);
  const __m256d k1024 = _mm256_set1_pd(1024.0);
  __m128i low = _mm_setzero_si128(), high = _mm_setzero_si128();
  alignas(32) double x1[kToneBlock], sin[kToneBlock], cos[kToneBlock];
  alignas(16) int16_t block[kToneBlock];
  for (int start = 0; start < kTimelineLength; start += kToneBlock) {
    for (int i = 0; i < kToneBlock; i += 4) {
      _mm256_store_pd(x1 + i, kit::lanes::RoundedProduct(omega, _mm256_loadu_pd(time + start + i)));
    }
    lanes::SineCosineReal6(x1, kToneBlock, sin, cos);
    for (int i = 0; i < kToneBlock; i += 8) {
      __m128i rounded[2];
      for (int half = 0; half < 2; ++half) {
        const int at = i + 4 * half;
        // 1024 × is exact, as a power of two.
        const __m256d b = _mm256_mul_pd(
            k1024, kit::lanes::RoundedSum(_mm256_load_pd(sin + at), _mm256_load_pd(cos + at)));
        rounded[half] = RoundHalfAway(kit::lanes::RoundedSum(_mm256_loadu_pd(ten_hertz + start + at), b));
        low = _mm_min_epi32(low, rounded[half]);
        high = _mm_max_epi32(high, rounded[half]);
      }
      _mm_store_si128(reinterpret_cast<__m128i*>(block + i), _mm_packs_epi32(rounded[0], rounded[1]));
    }
    std::copy(block, block + std::min(kToneBlock, kToneSampleCount - start), samples.data() + start);
  }
  alignas(16) int32_t lowest[4], highest[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(lowest), low);
  _mm_store_si128(reinterpret_cast<__m128i*>(highest), high);
  VSA_RANGE_CHECK(*std::min_element(lowest, lowest + 4) >= std::numeric_limits<int16_t>::min() &&
                  *std::max_element(highest, highest + 4) <= std::numeric_limits<int16_t>::max());
}

}  // namespace

void SynthesiseToneLanes(uint16_t half_hz_step, ToneSamples& samples) {
  Synthesise(AngularFrequency(half_hz_step).Value(), samples);
}

void SynthesiseToneFast(uint16_t half_hz_step, ToneSamples& samples) {
  if (kit::lanes::Available()) {
    SynthesiseToneLanes(half_hz_step, samples);
  } else {
    SynthesiseTone(half_hz_step, samples);
  }
}

}  // namespace tone
