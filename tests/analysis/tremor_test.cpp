/*
 * Checks the tremor estimate in stages, under both arithmetics: single probes against a directly
 * computed Fourier sum, the median walk on hand-made magnitudes, and the whole path from samples
 * to index. The signal tests load a frame into the fixture's two half buffers, which the probes
 * then read as one run of samples.
 */
#include "analysis/reference.h"
#include "analysis/tremor.h"

#include <cmath>

#include "tests/analysis/analysis_fixture.h"
#include "tests/analysis/test_signal.h"

namespace analysis {
namespace {

// Fills from the front; nothing here checks the index, so a list must not be longer than the
// array.
ProbeMagnitudes Magnitudes(std::initializer_list<double> values) {
  ProbeMagnitudes m;
  size_t i = 0;
  for (const double v : values) m[i++] = kit::StoreExtended(v);
  return m;
}

long double ProbeStep(uint16_t probe) { return probe * 2 * kit::HardArith::Pi() / 131072; }

template <class A>
class TremorTest : public ::testing::Test {
 protected:
  // Must stay declared before the reference below, which is initialised by a call on this object.
  WindowedBuffers<A> owner_;
  AnalysisBuffers& b_ = owner_.get();
};
TYPED_TEST_SUITE(TremorTest, Arithmetics, ArithmeticName);

// The expected indexes fit nine magnitudes joined by straight lines into 41 points, five steps
// from one to the next. With only the first set, the points are 1, 0.8, 0.6, 0.4, 0.2: half the
// total is 1.5, the sum is 1 after point 0 and 1.8 after point 1, so the index is 1.
TYPED_TEST(TremorTest, BandMedianWalksToTheFirstPointPastHalfTheTotal) {
  struct Case {
    const char* name;
    ProbeMagnitudes magnitudes;
    uint16_t index;
  } cases[] = {
      {"all equal", Magnitudes({3.7, 3.7, 3.7, 3.7, 3.7, 3.7, 3.7, 3.7, 3.7}), 20},
      {"only the first", Magnitudes({1, 0, 0, 0, 0, 0, 0, 0, 0}), 1},
      {"only the last", Magnitudes({0, 0, 0, 0, 0, 0, 0, 0, 1}), 39},
      {"only the middle", Magnitudes({0, 0, 0, 0, 1, 0, 0, 0, 0}), 20},
      // Points 5, 5, 5, 5, 5, 5, 4, 3, 2, 1: the sum after point 3 is exactly
      // half of 40 and the walk goes on to point 4.
      {"running sum equal to half", Magnitudes({5, 5, 0, 0, 0, 0, 0, 0, 0}), 4},
      {"silence", Magnitudes({0, 0, 0, 0, 0, 0, 0, 0, 0}), 0},
      {"rising", Magnitudes({1, 2, 3, 4, 5, 6, 7, 8, 9}), 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BandMedian<TypeParam>(c.magnitudes), c.index);
  }
}

TYPED_TEST(TremorTest, TenHertzSinePeaksAtProbe119AndGivesIndex20) {
  this->owner_.LoadFrame(Mix(kFrameSamples, {{10.0, 16384.0}}));
  const ProbeMagnitudes m = MeasureProbes<TypeParam>(this->b_.front_half, this->b_.back_half);
  EXPECT_EQ(std::max_element(m.begin(), m.end()) - m.begin(), 4);  // probes 95, 101, ..., 119
  EXPECT_EQ(BandMedian<TypeParam>(m), 20);
  EXPECT_EQ(EstimateTremor<TypeParam>(this->b_.front_half, this->b_.back_half), 20);
}

TYPED_TEST(TremorTest, SteadySinesGiveTheirIndexInEveryFrame) {
  struct Case {
    double hz;
    uint16_t index;
  } cases[] = {{9.0, 10}, {11.5, 34}};
  // Frames 13 apart meet the sine at well spread phases. All 100 frames of
  // the recording give the index in both builds; eight of them keep the
  // suite quick under the sanitizers.
  constexpr size_t kSeconds = 20, kStride = 13;
  for (const Case& c : cases) {
    const std::vector<int16_t> recording = Mix(kSeconds * 11025, {{c.hz, 16384.0}});
    // Takes whole frames only, since the copy below would otherwise read past the end of the
    // recording.
    for (size_t frame = 0; (frame * kBlockSamples + kFrameSamples) <= recording.size(); frame += kStride) {
      SCOPED_TRACE(testing::Message() << c.hz << " Hz, frame " << frame);
      const auto start = recording.begin() + frame * kBlockSamples;
      this->owner_.LoadFrame(std::vector<int16_t>(start, start + kFrameSamples));
      EXPECT_EQ(EstimateTremor<TypeParam>(this->b_.front_half, this->b_.back_half), c.index);
    }
  }
}

TYPED_TEST(TremorTest, ProbeIsTheMagnitudeOfTheFourierSum) {
  this->owner_.LoadFrame(Mix(kFrameSamples, {{9.3, 5000.0}, {55.0, 9000.0}}, 6000.0, 11));
  for (const uint16_t probe : {uint16_t(95), uint16_t(119), uint16_t(143)}) {
    SCOPED_TRACE(probe);
    const long double w = ProbeStep(probe);
    long double c = 0, s = 0;
    for (size_t n = 0; n < kFrameSamples; ++n) {
      // Reads the loaded buffers rather than the mixed samples, so both sides sum the same values,
      // and n runs on across the halves to keep the phase continuous.
      const long double x = (n < kHalfSamples ? this->b_.front_half[n] : this->b_.back_half[n - kHalfSamples]).Value();
      c += x * cosl(n * w);
      s += x * sinl(n * w);
    }
    const double reference = double(sqrtl(c * c + s * s));
    const double measured = ProbeMagnitude<TypeParam>(probe, this->b_.front_half, this->b_.back_half).Value();
    EXPECT_NEAR(measured, reference, reference * 1e-5) << (measured - reference) / reference;
  }
}

TYPED_TEST(TremorTest, BothHalvesAreOneContinuousSum) {
  // One value in each half, 292 samples apart: the magnitude depends on their
  // distance through the middle of the frame, which a recurrence restarted at
  // the back half would take as 7900 samples.
  std::fill_n(this->b_.front_half, kHalfSamples, kit::Real6());
  std::fill_n(this->b_.back_half, kHalfSamples, kit::Real6());
  this->b_.front_half[8000] = kit::Real6::FromInt(1000);
  this->b_.back_half[100] = kit::Real6::FromInt(1000);
  const uint16_t probe = 119;
  // Two equal values at an angle a add up to 1000 * sqrt(2 + 2 cos a). Here a is about 95 degrees
  // and the result about 1346; a distance of 7900 samples would give about 1714, far outside the
  // tolerance.
  const double expected = double(1000 * sqrtl(2 + 2 * cosl(292 * ProbeStep(probe))));
  EXPECT_NEAR(ProbeMagnitude<TypeParam>(probe, this->b_.front_half, this->b_.back_half).Value(), expected,
              expected * 1e-6);
}

TYPED_TEST(TremorTest, SilentFrameGivesIndexZero) {
  // Index 0 is also what all-zero magnitudes give, while a lone first magnitude already gives 1.
  this->owner_.LoadFrame({});
  EXPECT_EQ(EstimateTremor<TypeParam>(this->b_.front_half, this->b_.back_half), 0);
}

}  // namespace
}  // namespace analysis
