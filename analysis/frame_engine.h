#pragma once
// The analysis of one frame with everything that does not depend on the
// frame computed once per run: the window, and the nine probes' sine and
// cosine sequences, which the three-term recurrence gives the same for every
// frame. Analyse is a pure function of the frame's samples, equal to the
// straightforward EstimateTremor and FrameLevel, and may run on several
// threads at once.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/tremor.h"
#include "kit/real6.h"

namespace analysis {

struct FrameFigures {
  uint16_t tremor_index = 0;
  uint16_t level = 0;
};

template <class A>
class FrameEngine {
 public:
  // use_vector: take the AVX2 path where the processor has it. Built on up
  // to `threads` threads, by default as many as there are usable processors.
  explicit FrameEngine(bool use_vector = true);
  FrameEngine(bool use_vector, unsigned threads);

  // windowed: the caller's scratch of kFrameSamples reals.
  FrameFigures Analyse(const int16_t* samples, kit::Real6* windowed) const;
  // Up to kGroupFrames frames (see probe_sums.h) at once, frame f's samples
  // at samples[f] and its figures to figures[f]; windowed: the caller's
  // scratch of kGroupFrames * kFrameSamples reals.
  void AnalyseGroup(const int16_t* const* samples, size_t frames, kit::Real6* windowed,
                    FrameFigures* figures) const;
  // The frame windowed into `windowed` and its nine probe magnitudes.
  ProbeMagnitudes Magnitudes(const int16_t* samples, kit::Real6* windowed) const;
  // The frame windowed into `windowed` and its probe sums, laid out as in probe_sums.h.
  void ProbeSums(const int16_t* samples, kit::Real6* windowed, double* sums) const;

  const std::vector<kit::Real6>& Weights() const { return window_; }
  const std::vector<double>& Sequences() const { return sequences_; }

 private:
  void Window(const int16_t* samples, kit::Real6* windowed) const;
  // Windows each frame into windowed + f * kFrameSamples; sums[f]: kSumLanes values out.
  void GroupSums(const int16_t* const* samples, size_t frames, kit::Real6* windowed,
                 double* const* sums) const;

  std::vector<kit::Real6> window_;  // all 16384 weights
  std::vector<double> sequences_;   // see probe_sums.h
  bool vector_ = false;
};

// One engine per arithmetic for the whole process, built on first use.
template <class A>
const FrameEngine<A>& SharedFrameEngine();

}  // namespace analysis
