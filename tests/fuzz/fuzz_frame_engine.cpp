// The vector frame analysis against its one-by-one form on frames built from
// the input: its speculative rounding must never show, in either build.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "analysis/frame_geometry.h"
#include "analysis/frame_engine.h"
#include "analysis/probe_sums.h"
#include "kit/arith.h"

namespace {

// The input repeated to a whole frame of little-endian samples; its first
// byte shifts them right, so faint frames are reached as well as loud ones.
std::vector<int16_t> FrameOf(const uint8_t* data, size_t size) {
  std::vector<int16_t> samples(analysis::kFrameSamples, 0);
  if (size < 3) return samples;
  const int shift = data[0] % 16;
  const uint8_t* bytes = data + 1;
  const size_t count = size - 1;
  for (size_t n = 0; n < samples.size(); ++n) {
    const uint16_t word = uint16_t(bytes[(2 * n) % count] | bytes[(2 * n + 1) % count] << 8);
    samples[n] = int16_t(int16_t(word) >> shift);
  }
  return samples;
}

template <class A>
void Compare(const std::vector<int16_t>& samples) {
  static const analysis::FrameEngine<A> one_by_one(false);
  std::vector<kit::Real6> scratch(analysis::kFrameSamples);
  double fast[analysis::kSumLanes], exact[analysis::kSumLanes];
  analysis::SharedFrameEngine<A>().ProbeSums(samples.data(), scratch.data(), fast);
  one_by_one.ProbeSums(samples.data(), scratch.data(), exact);
  if (std::equal(fast, fast + analysis::kSumCount, exact)) return;
  std::fprintf(stderr, "%s build: vector probe sums differ from the one-by-one sums\n", A::kName);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<int16_t> samples = FrameOf(data, size);
  Compare<kit::HardArith>(samples);
  Compare<kit::SoftArith>(samples);
  return 0;
}
