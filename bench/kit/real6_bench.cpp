// Cost of the six-byte real arithmetic on the analyser's hot path, in both
// builds. Every operand is loaded from a Real6 and every result stored as the
// analyser does; Opaque hides each operand and result from the optimiser so
// nothing is folded, hoisted out of the loop or dropped. "Chain" variants
// measure latency (each result feeds the next), the eighteen-sum variant
// throughput (the probe loop keeps eighteen running sums, independent of one
// another). Samples vary like real ones, so the rounding's branches are as
// hard to predict as in a real frame. Nothing is allocated.
#include <benchmark/benchmark.h>

#include <array>

#include "kit/arith.h"

namespace {

using kit::HardArith;
using kit::Real6;
using kit::SoftArith;

// The compiler must assume the value changed here, and must have computed it.
// (The library's DoNotOptimize lets GCC choose register or memory for a value
// this small, and GCC 12 then mixed up two of the values of ProbeStep.)
template <class T>
void Opaque(T& value) {
  asm volatile("" : "+r"(value));
}

constexpr int kFrameSamples = 16384;
constexpr int kRunningSums = 18;

// Windowed samples within +-65536 and weights within +-1, as in a frame.
struct Frame {
  std::array<Real6, kFrameSamples> samples;
  std::array<Real6, kRunningSums> weights;
};

const Frame& BenchFrame() {
  static const Frame frame = [] {
    Frame f;
    uint32_t state = 12345;
    const auto next = [&state] { return state = state * 1664525u + 1013904223u; };
    for (Real6& s : f.samples) s = kit::StoreExtended(static_cast<int32_t>(next()) * 0x1p-15L);
    for (Real6& w : f.weights) w = kit::StoreExtended(static_cast<int32_t>(next()) * 0x1p-31L);
    return f;
  }();
  return frame;
}

void CountPer(benchmark::State& state, const char* unit, int per_iteration) {
  state.counters[unit] =
      benchmark::Counter(static_cast<double>(state.iterations()) * per_iteration,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// sum := sum + x, one dependent addition per iteration.
template <class A>
void AddChain(benchmark::State& state) {
  Real6 sum = Real6::FromInt(1), x = kit::StoreExtended(0x1.23456789abp-3L);
  for (auto _ : state) {
    Opaque(x);
    sum = A::Store(A::Load(sum) + A::Load(x));
    Opaque(sum);
  }
  CountPer(state, "per_op", 1);
}

// p := p * u, then p := p * v with u * v close to 1, so p stays in range for
// any number of iterations: two dependent multiplications per iteration.
template <class A>
void MultiplyChain(benchmark::State& state) {
  Real6 p = Real6::FromInt(3);
  Real6 u = kit::StoreExtended(1.25L), v = kit::StoreExtended(0.8L);
  for (auto _ : state) {
    Opaque(u);
    Opaque(v);
    p = A::Store(A::Load(p) * A::Load(u));
    p = A::Store(A::Load(p) * A::Load(v));
    Opaque(p);
  }
  CountPer(state, "per_op", 2);
}

// One running sum over the frame: sum := sum + x[n] * w.
template <class A>
void MultiplyAddChain(benchmark::State& state) {
  const Frame& frame = BenchFrame();
  Real6 sum, w = frame.weights[0];
  int n = 0;
  for (auto _ : state) {
    Opaque(w);
    sum = A::Store(A::Load(sum) + A::Load(frame.samples[n]) * A::Load(w));
    Opaque(sum);
    n = (n + 1) % kFrameSamples;
  }
  CountPer(state, "per_multiply_add", 1);
}

// Eighteen independent running sums over the frame, one sample per iteration.
template <class A>
void MultiplyAddEighteenSums(benchmark::State& state) {
  const Frame& frame = BenchFrame();
  std::array<Real6, kRunningSums> sums{};
  int n = 0;
  for (auto _ : state) {
    const typename A::Work x = A::Load(frame.samples[n]);
    for (int i = 0; i < kRunningSums; ++i)
      sums[i] = A::Store(A::Load(sums[i]) + x * A::Load(frame.weights[i]));
    benchmark::DoNotOptimize(sums);
    n = (n + 1) % kFrameSamples;
  }
  CountPer(state, "per_multiply_add", kRunningSums);
}

// One sample of a probe: the sine and cosine recurrences and both sums,
// eight operations with four stores, the hot loop's body.
template <class A>
void ProbeStep(benchmark::State& state) {
  const Frame& frame = BenchFrame();
  const long double w = 119 * HardArith::TwoPi() / 131072;
  Real6 k = kit::StoreExtended(2 * cosl(w));
  Real6 s1 = kit::StoreExtended(sinl(-w)), s2 = kit::StoreExtended(sinl(-2 * w));
  Real6 c1 = kit::StoreExtended(cosl(-w)), c2 = kit::StoreExtended(cosl(-2 * w));
  Real6 sum_c, sum_s;
  int n = 0;
  for (auto _ : state) {
    Opaque(k);
    const Real6 s0 = A::Store(A::Load(k) * A::Load(s1) - A::Load(s2));
    s2 = s1;
    s1 = s0;
    const Real6 c0 = A::Store(A::Load(k) * A::Load(c1) - A::Load(c2));
    c2 = c1;
    c1 = c0;
    sum_c = A::Store(A::Load(sum_c) + A::Load(frame.samples[n]) * A::Load(c0));
    sum_s = A::Store(A::Load(sum_s) + A::Load(frame.samples[n]) * A::Load(s0));
    Opaque(sum_c);
    Opaque(sum_s);
    n = (n + 1) % kFrameSamples;
  }
  CountPer(state, "per_sample", 1);
}

// Sine and cosine of a phase growing to the generator's 70,000 radians.
template <class A>
void SineAndCosine(benchmark::State& state) {
  const Real6 step = kit::StoreExtended(2 * HardArith::Pi() * 5499 / 11025);
  int n = 0;
  for (auto _ : state) {
    const Real6 phase = A::Store(A::Load(step) * A::Load(Real6::FromInt(n)));
    Real6 sine = A::Store(A::Sin(A::Load(phase)));
    Real6 cosine = A::Store(A::Cos(A::Load(phase)));
    Opaque(sine);
    Opaque(cosine);
    n = (n + 1) % 22050;
  }
  CountPer(state, "per_sample", 1);
}

BENCHMARK_TEMPLATE(AddChain, SoftArith);
BENCHMARK_TEMPLATE(AddChain, HardArith);
BENCHMARK_TEMPLATE(MultiplyChain, SoftArith);
BENCHMARK_TEMPLATE(MultiplyChain, HardArith);
BENCHMARK_TEMPLATE(MultiplyAddChain, SoftArith);
BENCHMARK_TEMPLATE(MultiplyAddChain, HardArith);
BENCHMARK_TEMPLATE(MultiplyAddEighteenSums, SoftArith);
BENCHMARK_TEMPLATE(MultiplyAddEighteenSums, HardArith);
BENCHMARK_TEMPLATE(ProbeStep, SoftArith);
BENCHMARK_TEMPLATE(ProbeStep, HardArith);
BENCHMARK_TEMPLATE(SineAndCosine, SoftArith);
BENCHMARK_TEMPLATE(SineAndCosine, HardArith);

}  // namespace

BENCHMARK_MAIN();
