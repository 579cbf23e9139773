#include "analysis/frame_engine.h"

#include <algorithm>
#include <cmath>

#include "analysis/buffers.h"
#include "analysis/frame_reader.h"
#include "analysis/level_statistics.h"
#include "analysis/probe_sums.h"
#include "analysis/reference.h"
#include "analysis/tremor.h"
#include "kit/arith.h"
#include "kit/own_thread.h"
#include "kit/vector_real6.h"
#include "platform/processors.h"

namespace analysis {

namespace {

// The window's weights are built in this many ranges, side by side with the
// probes' sequences.
constexpr int32_t kWindowParts = 4;
static_assert(kFrameSamples % kWindowParts == 0, "the window's ranges are of one length");

// Probe i's cos and sin of n w into rows n = 0 to kFrameSamples - 1 (see
// probe_sums.h). The nine probes fill each row side by side without slowing
// one another: their threads start a tenth of a millisecond apart, and are
// thousands of rows apart.
template <class A>
void FillProbeSequence(int i, double* rows) {
  ProbeRecurrence<A> recurrence(ProbeNumber(i));
  for (size_t n = 0; n < kFrameSamples; ++n) {
    kit::Real6 s0, c0;
    recurrence.Next(s0, c0);
    rows[n * kSumLanes + 2 * i] = c0.Value();
    rows[n * kSumLanes + 2 * i + 1] = s0.Value();
  }
}

double SmallestNonZero(const double* values, size_t count) {
  double smallest = INFINITY;
  for (size_t i = 0; i < count; ++i)
    if (values[i] != 0.0) smallest = std::min(smallest, std::fabs(values[i]));
  return smallest;
}

// Every sample is a whole number, so no nonzero product of a windowed sample
// and a sequence value is smaller than this bound; at 2^-88 and above every
// sum stays a multiple of 2^-127 and clear of underflow.
bool ProductsClearOfUnderflow(const std::vector<kit::Real6>& window,
                              const std::vector<double>& sequences) {
  return SmallestNonZero(kit::ValuesOf(window.data()), window.size()) *
             SmallestNonZero(sequences.data(), sequences.size()) >=
         0x1p-88;
}

VSA_AVX2 void WindowLanes(const int16_t* samples, const double* window, double* windowed) {
  for (size_t n = 0; n < kFrameSamples; n += 4) {
    const __m128i words = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples + n));
    const __m256d x = _mm256_cvtepi32_pd(_mm_cvtepi16_epi32(words));
    _mm256_storeu_pd(windowed + n, kit::lanes::RoundedProduct(x, _mm256_loadu_pd(window + n)));
  }
}

}  // namespace

template <class A>
FrameEngine<A>::FrameEngine(bool use_vector) : FrameEngine(use_vector, platform::UsableProcessors()) {}

// Every weight and every probe's recurrence is computed as it is on one
// thread, only side by side: a run cannot begin before they are, and one
// after the other they took half of its start.
template <class A>
FrameEngine<A>::FrameEngine(bool use_vector, unsigned threads)
    : window_(kFrameSamples), sequences_(kFrameSamples * kSumLanes, 0.0) {
  const unsigned tasks = kProbeCount + kWindowParts;
  const auto task = [&](unsigned t) {
    if (t < unsigned(kProbeCount)) {
      FillProbeSequence<A>(int(t), sequences_.data());
    } else {
      constexpr int32_t part = int32_t(kFrameSamples) / kWindowParts;
      const int32_t from = int32_t(t - kProbeCount) * part;
      WindowWeights<A>(from, from + part, window_.data() + from);
    }
  };
  const unsigned parts = std::max(1u, std::min(threads, tasks));
  kit::EveryPart(parts, [&](unsigned p) {
    for (unsigned t = p; t < tasks; t += parts) task(t);
    return true;
  });
  vector_ = use_vector && kit::lanes::Available() && ProductsClearOfUnderflow(window_, sequences_);
}

template <class A>
void FrameEngine<A>::Window(const int16_t* samples, kit::Real6* windowed) const {
  // A sample times a weight is exact in extended precision and rounds once
  // in the software arithmetic too, so both windows are one rounded product.
  if (vector_)
    WindowLanes(samples, kit::ValuesOf(window_.data()), kit::ValuesOf(windowed));
  else
    WindowSamples<A>(samples, window_.data(), windowed, kFrameSamples);
}

template <class A>
void FrameEngine<A>::GroupSums(const int16_t* const* samples, size_t frames, kit::Real6* windowed,
                               double* const* sums) const {
  const double* values[kGroupFrames];
  for (size_t f = 0; f < frames; ++f) {
    Window(samples[f], windowed + f * kFrameSamples);
    values[f] = kit::ValuesOf(windowed + f * kFrameSamples);
  }
  if (vector_)
    ProbeSumsVector<A>(values, frames, sequences_.data(), kFrameSamples, sums);
  else
    for (size_t f = 0; f < frames; ++f) ProbeSumsScalar<A>(values[f], sequences_.data(), kFrameSamples, sums[f]);
}

template <class A>
void FrameEngine<A>::ProbeSums(const int16_t* samples, kit::Real6* windowed, double* sums) const {
  GroupSums(&samples, 1, windowed, &sums);
}

namespace {

template <class A>
ProbeMagnitudes MagnitudesOf(const double* sums) {
  ProbeMagnitudes magnitudes;
  for (int i = 0; i < kProbeCount; ++i)
    magnitudes[i] = MagnitudeOfSums<A>(kit::Real6::Exact(sums[2 * i]), kit::Real6::Exact(sums[2 * i + 1]));
  return magnitudes;
}

}  // namespace

template <class A>
ProbeMagnitudes FrameEngine<A>::Magnitudes(const int16_t* samples, kit::Real6* windowed) const {
  double sums[kSumLanes];
  ProbeSums(samples, windowed, sums);
  return MagnitudesOf<A>(sums);
}

template <class A>
void FrameEngine<A>::AnalyseGroup(const int16_t* const* samples, size_t frames, kit::Real6* windowed,
                                  FrameFigures* figures) const {
  double sums[kGroupFrames][kSumLanes];
  double* sums_of[kGroupFrames] = {};
  const kit::Real6* windowed_of[kGroupFrames] = {};
  for (size_t f = 0; f < frames; ++f) {
    sums_of[f] = sums[f];
    windowed_of[f] = windowed + f * kFrameSamples;
  }
  GroupSums(samples, frames, windowed, sums_of);
  kit::Real6 level_sums[kGroupFrames];
  if (vector_)
    LevelSumsVector<A>(windowed_of, frames, level_sums);
  else
    for (size_t f = 0; f < frames; ++f) level_sums[f] = LevelSum<A>(windowed_of[f], windowed_of[f] + kHalfSamples);
  for (size_t f = 0; f < frames; ++f) {
    figures[f].tremor_index = BandMedian<A>(MagnitudesOf<A>(sums[f]));
    figures[f].level = LevelOfSum<A>(level_sums[f]);
  }
}

template <class A>
FrameFigures FrameEngine<A>::Analyse(const int16_t* samples, kit::Real6* windowed) const {
  FrameFigures figures;
  AnalyseGroup(&samples, 1, windowed, &figures);
  return figures;
}

template <class A>
const FrameEngine<A>& SharedFrameEngine() {
  // Never destroyed, like the pipeline whose threads use it: an ESC abort
  // ends the process while frames may still be analysed.
  static const FrameEngine<A>* const engine = new FrameEngine<A>();
  return *engine;
}

template class FrameEngine<kit::HardArith>;
template class FrameEngine<kit::SoftArith>;
template const FrameEngine<kit::HardArith>& SharedFrameEngine<kit::HardArith>();
template const FrameEngine<kit::SoftArith>& SharedFrameEngine<kit::SoftArith>();

}  // namespace analysis
