// Every sine and cosine the analyser takes keeps, in both arithmetics, the
// results the analyser had when they came from glibc's extended functions:
// the window, the probes' seeds and the marker tone of every index. Where
// the C library is another, a hash of those results stands in for them.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/marked_copy.h"
#include "analysis/tremor.h"
#include "tests/analysis/analysis_fixture.h"

namespace analysis {
namespace {

#ifdef __GLIBC__
// The arithmetic A with glibc's extended sine and cosine, as it was.
template <class A>
struct WithLibrarySine;
template <>
struct WithLibrarySine<kit::HardArith> : kit::HardArith {
  static Work Sin(Work w) { return sinl(w); }
  static Work Cos(Work w) { return cosl(w); }
};
template <>
struct WithLibrarySine<kit::SoftArith> : kit::SoftArith {
  static Work Sin(Work w) { return kit::StoreExtended(sinl(w.Value())); }
  static Work Cos(Work w) { return kit::StoreExtended(cosl(w.Value())); }
};

// The analyser's own expressions, evaluated in T.
template <class T>
kit::Real6 WindowWeight(int32_t position) {
  using W = typename T::Work;
  return T::Store(-T::Cos(W(position) * T::TwoPi() / W(16384.0)) + W(1.0));
}

// The first two sines and cosines of the probe's recurrence, from its seeds.
template <class T>
std::array<kit::Real6, 4> ProbeStart(uint16_t probe) {
  using W = typename T::Work;
  const kit::Real6 w = T::Store(W(int32_t(probe)) * T::TwoPi() / W(131072.0));
  const kit::Real6 s2 = T::Store(T::Sin(T::Load(w) * W(-2.0))), s1 = T::Store(T::Sin(-T::Load(w)));
  const kit::Real6 c2 = T::Store(T::Cos(T::Load(w) * W(-2.0))), c1 = T::Store(T::Cos(-T::Load(w)));
  const kit::Real6 k = T::Store(W(2.0) * T::Load(c1));
  const kit::Real6 s0 = T::Store(T::Load(k) * T::Load(s1) - T::Load(s2));
  const kit::Real6 c0 = T::Store(T::Load(k) * T::Load(c1) - T::Load(c2));
  return {s0, c0, T::Store(T::Load(k) * T::Load(s0) - T::Load(s1)),
          T::Store(T::Load(k) * T::Load(c0) - T::Load(c1))};
}

template <class T>
MarkerValues Marker(uint16_t index) {
  using W = typename T::Work;
  const kit::Real6 omega = T::Store((W(int32_t(kNoteTable[index])) * W(2.0)) * T::Pi());
  kit::Real6 t;
  MarkerValues values;
  for (size_t j = 0; j < kMarkedSamples; ++j) {
    const kit::Real6 x = T::Store(T::Load(omega) * T::Load(t));
    t = T::Store(T::Load(t) + T::TimeStep());
    const W phase = T::Load(x);
    values[j] = T::Round(W(8000.0) * (T::Sin(phase) + T::Cos(phase)));
  }
  return values;
}

template <class A>
class SineArgumentsTest : public ::testing::Test {};
TYPED_TEST_SUITE(SineArgumentsTest, Arithmetics, ArithmeticName);

TYPED_TEST(SineArgumentsTest, TheWindowIsAsItWas) {
  using A = TypeParam;
  WindowedBuffers<A> b;
  for (int32_t i = 0; i < int32_t(kFrameSamples); ++i) {
    const kit::Real6 weight =
        i < int32_t(kHalfSamples) ? b->window_front[i] : b->window_back[i - kHalfSamples];
    ASSERT_EQ(weight, WindowWeight<WithLibrarySine<A>>(i)) << i;
    ASSERT_EQ(weight, WindowWeight<A>(i)) << i;
  }
}

TYPED_TEST(SineArgumentsTest, TheProbesStartAsTheyDid) {
  using A = TypeParam;
  for (int i = 0; i < kProbeCount; ++i) {
    const uint16_t probe = ProbeNumber(i);
    ProbeRecurrence<A> recurrence(probe);
    std::array<kit::Real6, 4> start;
    recurrence.Next(start[0], start[1]);
    recurrence.Next(start[2], start[3]);
    EXPECT_EQ(start, ProbeStart<WithLibrarySine<A>>(probe)) << probe;
    EXPECT_EQ(start, ProbeStart<A>(probe)) << probe;
  }
}

TYPED_TEST(SineArgumentsTest, EveryMarkerToneIsAsItWas) {
  using A = TypeParam;
  for (uint16_t index = 0; index < kMarkerIndexes; ++index) {
    EXPECT_EQ(MarkerTone<A>(index), Marker<WithLibrarySine<A>>(index)) << index;
    EXPECT_EQ(MarkerTone<A>(index), Marker<A>(index)) << index;
  }
}

#endif

// FNV-1a over the bytes of the window, the probes' first values and the marker tones.
template <class A>
uint64_t HashOfTheResults() {
  uint64_t hash = 0xcbf29ce484222325ull;
  const auto add = [&hash](const void* data, size_t size) {
    for (size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<const uint8_t*>(data)[i]) * 0x100000001b3ull;
  };
  const auto add_real = [&add](kit::Real6 r) {
    uint8_t bytes[6];
    r.ToBytes(bytes);
    add(bytes, sizeof bytes);
  };
  WindowedBuffers<A> b;
  for (size_t i = 0; i < kHalfSamples; ++i) add_real(b->window_front[i]), add_real(b->window_back[i]);
  for (int i = 0; i < kProbeCount; ++i) {
    ProbeRecurrence<A> recurrence(ProbeNumber(i));
    for (int n = 0; n < 2; ++n) {
      kit::Real6 s0, c0;
      recurrence.Next(s0, c0);
      add_real(s0), add_real(c0);
    }
  }
  for (uint16_t index = 0; index < kMarkerIndexes; ++index) {
    const MarkerValues tone = MarkerTone<A>(index);
    for (const int32_t value : tone) add(&value, sizeof value);
  }
  return hash;
}

TEST(SineArgumentsHash, TheResultsHashAsOnLinux) {
  EXPECT_EQ(HashOfTheResults<kit::HardArith>(), 0x8eced4669b5a6169ull);
  EXPECT_EQ(HashOfTheResults<kit::SoftArith>(), 0x57e7c76b24defb42ull);
}

}  // namespace
}  // namespace analysis
