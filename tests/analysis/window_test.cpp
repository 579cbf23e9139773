#include <array>
#include <cmath>

#include "tests/analysis/analysis_fixture.h"
#include "tests/analysis/test_signal.h"
#include "tests/analysis/window_model.h"

namespace analysis {
namespace {

using Bytes = std::array<uint8_t, 6>;

Bytes Encode(kit::Real6 r) {
  Bytes b;
  r.ToBytes(b.data());
  return b;
}

template <class A>
class WindowTest : public ::testing::Test {
 protected:
  WindowedBuffers<A> buffers_;
};
TYPED_TEST_SUITE(WindowTest, Arithmetics, ArithmeticName);

TYPED_TEST(WindowTest, ZeroPeakAndQuarterPoints) {
  AnalysisBuffers& b = this->buffers_.get();
  EXPECT_EQ(b.window_front[0].Value(), 0.0);
  EXPECT_EQ(b.window_back[0].Value(), 2.0);
  // To Real6 precision: one unit of the last place of 1.0 is 2^-39.
  EXPECT_NEAR(b.window_front[4096].Value(), 1.0, 0x1p-39);
  EXPECT_NEAR(b.window_back[4096].Value(), 1.0, 0x1p-39);
  EXPECT_GT(b.window_back[8191].Value(), 0.0);  // periodic: the last weight is not 0
  EXPECT_NEAR(b.window_back[8191].Value(), 7.35e-8, 0.01e-8);
}

TYPED_TEST(WindowTest, BackHalfMirrorsFrontHalfAroundThePeak) {
  AnalysisBuffers& b = this->buffers_.get();
  // The hardware build evaluates each weight in extended precision, so the
  // mirror is exact; the software build rounds the angle and the cosine
  // separately and keeps the mirror only to a few units of 2^-39.
  const double tolerance = TypeParam::kSoftware ? 0x1p-37 : 0.0;
  double worst = 0.0;
  for (size_t j = 1; j < kHalfSamples; ++j)
    worst = std::max(worst, std::fabs(b.window_back[j].Value() - b.window_front[kHalfSamples - j].Value()));
  EXPECT_LE(worst, tolerance);
  EXPECT_EQ(b.window_back[kHalfSamples - 1], b.window_front[1]);
}

// Small odd samples times a weight leave few bits below the last place, so
// their products often lie exactly on a midpoint; loud ones leave up to 16.
std::vector<int16_t> SmallOddSamples() {
  std::vector<int16_t> samples(kFrameSamples);
  for (size_t n = 0; n < kFrameSamples; ++n)
    samples[n] = int16_t((n % 2 ? -1 : 1) * (int(2 * (n % 8) + 1) << (n % 5)));
  return samples;
}

TYPED_TEST(WindowTest, WindowedSampleIsTheStoredProductOfSampleAndWeight) {
  AnalysisBuffers& b = this->buffers_.get();
  std::vector<int16_t> loud = Mix(kFrameSamples, {}, 32767.0, 7);
  loud[1] = 32767;
  loud[kHalfSamples + 1] = -32768;
  for (const std::vector<int16_t>& samples : {loud, SmallOddSamples()}) {
    this->buffers_.LoadFrame(samples);
    EXPECT_EQ(DifferenceFromModel(b, samples), "");
  }
}

TEST(WindowWeights, StoredBytesOfEachBuild) {
  struct Pin {
    bool back;
    size_t index;
    Bytes hard, soft;
  } pins[] = {
      {false, 1, {105, 122, 45, 230, 233, 29}, {105, 0, 0, 0, 234, 29}},
      {false, 21, {114, 176, 176, 198, 3, 8}, {114, 0, 192, 198, 3, 8}},
      {false, 1000, {125, 93, 198, 244, 194, 20}, {125, 96, 198, 244, 194, 20}},
      {false, 4096, {129, 0, 0, 0, 0, 0}, {128, 255, 255, 255, 255, 127}},
      {false, 5000, {129, 59, 23, 207, 125, 43}, {129, 59, 23, 207, 125, 43}},
      {true, 3000, {129, 106, 135, 202, 58, 52}, {129, 108, 135, 202, 58, 52}},
      {true, 8191, {105, 122, 45, 230, 233, 29}, {105, 0, 0, 0, 234, 29}},
  };
  WindowedBuffers<kit::HardArith> hard;
  WindowedBuffers<kit::SoftArith> soft;
  for (const Pin& pin : pins) {
    SCOPED_TRACE(std::string(pin.back ? "WindowBack " : "WindowFront ") + std::to_string(pin.index));
    const auto weight = [&](AnalysisBuffers& b) {
      return Encode((pin.back ? b.window_back : b.window_front)[pin.index]);
    };
    EXPECT_EQ(weight(hard.get()), pin.hard);
    EXPECT_EQ(weight(soft.get()), pin.soft);
  }
}

}  // namespace
}  // namespace analysis
