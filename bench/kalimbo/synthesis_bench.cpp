// Time of one step's synthesis, straightforward and in lanes, and of its
// sine and cosine, fast and kit.
#include <benchmark/benchmark.h>

#include "tone/fast_sine.h"
#include "tone/tone_lanes.h"
#include "tone/tone_synthesis.h"
#include "kit/arith.h"

namespace {

using kit::SoftReal;

// The routine is a template argument, so both variants run through the same loop and their times
// differ only by the synthesis.
template <void (*Synthesise)(uint16_t, tone::ToneSamples&)>
void SynthesiseTopStep(benchmark::State& state) {
  tone::ToneSamples samples;
  Synthesise(10998, samples);  // the shared time line, once
  for (auto _ : state) {
    Synthesise(10998, samples);
    benchmark::DoNotOptimize(samples);
  }
}
BENCHMARK(SynthesiseTopStep<tone::SynthesiseTone>)
    ->Name("SynthesiseTopStep")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SynthesiseTopStep<tone::SynthesiseToneFast>)
    ->Name("SynthesiseTopStepFast")
    ->Unit(benchmark::kMillisecond);

// Arguments run from 1000 at i = 0 to about 21315.85 at i = 65535, rounded to a six-byte real as
// stored values are.
SoftReal Argument(int i) { return SoftReal(kit::StoreExtended(0.31L * i + 1000.0L)); }

void FastSineAndCosine(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    // The mask keeps i within 0..65535, so the arguments repeat after 65536 iterations. Building
    // the argument is part of the time, here and in KitSineAndCosine alike.
    const tone::SineCosine sc = tone::FastSineCosine(Argument(++i & 0xFFFF));
    benchmark::DoNotOptimize(sc);
  }
}
BENCHMARK(FastSineAndCosine);

void KitSineAndCosine(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    // One argument serves both calls, to match the pair that FastSineCosine returns at once.
    const SoftReal x = Argument(++i & 0xFFFF);
    benchmark::DoNotOptimize(kit::Sin(x));
    benchmark::DoNotOptimize(kit::Cos(x));
  }
}
BENCHMARK(KitSineAndCosine);

}  // namespace

BENCHMARK_MAIN();
