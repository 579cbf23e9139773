// Time of one step's synthesis, straightforward and in lanes, and of its
// sine and cosine, fast and kit.
#include <benchmark/benchmark.h>

#include "kit/arith.h"
#include "tonegen/fast_sine.h"
#include "tonegen/tone_lanes.h"
#include "tonegen/tone_synthesis.h"

namespace {

using kit::SoftReal;

// Taking the routine as a template argument gives both variants one loop, so that a difference in
// time comes from the synthesis alone.
template <void (*Synthesise)(uint16_t, tonegen::ToneSamples&)>
void SynthesiseTopStep(benchmark::State& state) {
  tonegen::ToneSamples samples;
  Synthesise(10998, samples);  // the shared time line, once
  for (auto _ : state) {
    Synthesise(10998, samples);
    benchmark::DoNotOptimize(samples);
  }
}
BENCHMARK(SynthesiseTopStep<tonegen::SynthesiseTone>)
    ->Name("SynthesiseTopStep")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SynthesiseTopStep<tonegen::SynthesiseToneFast>)
    ->Name("SynthesiseTopStepFast")
    ->Unit(benchmark::kMillisecond);

// Spaced 0.31 apart from 1000 upwards, reaching about 21315.85 at i = 65535, so successive calls
// get different angles and not one repeated value.
SoftReal Argument(int i) { return SoftReal(kit::StoreExtended(0.31L * i + 1000.0L)); }

void FastSineAndCosine(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    // After 65535 the mask wraps i to 0 and the same arguments come round again. The cost of
    // Argument is included, as it is in KitSineAndCosine.
    const tonegen::SineCosine sc = tonegen::FastSineCosine(Argument(++i & 0xFFFF));
    benchmark::DoNotOptimize(sc);
  }
}
BENCHMARK(FastSineAndCosine);

void KitSineAndCosine(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    // Computed once and used for both calls, as the fast routine takes one argument for its pair.
    const SoftReal x = Argument(++i & 0xFFFF);
    benchmark::DoNotOptimize(kit::Sin(x));
    benchmark::DoNotOptimize(kit::Cos(x));
  }
}
BENCHMARK(KitSineAndCosine);

}  // namespace

BENCHMARK_MAIN();
