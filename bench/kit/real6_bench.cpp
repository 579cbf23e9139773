// Nanoseconds per operation of the arithmetic on the analyser's hot path.
#include <benchmark/benchmark.h>

#include "kit/arith.h"

namespace {

using kit::Real6;
using kit::SoftReal;

void SoftAdd(benchmark::State& state) {
  SoftReal a(1.25), b(0x1.23456789p-3);
  for (auto _ : state) {
    a = a + b;
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK(SoftAdd);

void SoftMultiply(benchmark::State& state) {
  SoftReal a(1.25), b(0x1.000001p0);
  for (auto _ : state) {
    a = a * b;
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK(SoftMultiply);

void SoftMultiplyAddChain(benchmark::State& state) {
  SoftReal sum(0.0), x(123.5), w(0x1.3456789p-1);
  for (auto _ : state) {
    sum = sum + x * w;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(SoftMultiplyAddChain);

void HardMultiplyAddStore(benchmark::State& state) {
  Real6 sum, x = Real6::FromInt(1235), w = kit::StoreExtended(0x1.3456789p-1L);
  for (auto _ : state) {
    sum = kit::HardArith::Store(kit::HardArith::Load(sum) +
                                kit::HardArith::Load(x) * kit::HardArith::Load(w));
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(HardMultiplyAddStore);

}  // namespace

BENCHMARK_MAIN();
