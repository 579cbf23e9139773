#include "analysis/level_statistics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/frame_geometry.h"
#include "kit/vector_real6.h"

#include "tests/analysis/analysis_fixture.h"

namespace analysis {
namespace {

template <class A>
class LevelTest : public ::testing::Test {};
TYPED_TEST_SUITE(LevelTest, Arithmetics, ArithmeticName);

struct Centre {
  std::vector<kit::Real6> front = std::vector<kit::Real6>(kHalfSamples);
  std::vector<kit::Real6> back = std::vector<kit::Real6>(kHalfSamples);
};

TYPED_TEST(LevelTest, CentreMagnitudesFromOneOverEightThousandOneHundredNinetyTwo) {
  struct Case {
    const char* name;
    double first, last, outside;  // at positions 7168 and 9215, and next to the centre
    uint16_t hard, soft;
  } cases[] = {
      {"silence", 0, 0, 0, 0, 0},
      {"silence around a loud edge", 0, 0, 60000, 0, 0},
      {"sum 4095: exactly one half", 2000, -2095, 0, 0, 1},
      {"sum 12287: one and a half", -12000, 287, -5, 2, 2},
      {"loudest two", 65536, -65536, 0, 16, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Centre centre;
    centre.front[7168] = kit::StoreExtended(c.first);
    centre.back[1023] = kit::StoreExtended(c.last);
    centre.front[7167] = centre.back[1024] = kit::StoreExtended(c.outside);
    EXPECT_EQ(FrameLevel<TypeParam>(centre.front.data(), centre.back.data()),
              TypeParam::kSoftware ? c.soft : c.hard);
  }
}

// A frame whose centre holds `values` from its start, zeros elsewhere.
std::vector<kit::Real6> CentreFrame(const std::vector<double>& values) {
  std::vector<kit::Real6> frame(kFrameSamples);
  for (size_t i = 0; i < values.size(); ++i) frame[kCentreStart + i] = kit::Real6::Exact(values[i]);
  return frame;
}

// Four frames to the lanes: running sums brought to a large base and then
// sent a hair off a midpoint of its grid, further below its last place than
// 64 bits reach, so that the hardware build's 64-bit sum is the midpoint
// itself; at and just below powers of two, exact midpoints too, and sums
// whose level lies on an exact half. Every group size, every lane.
TYPED_TEST(LevelTest, SumsOfFourFramesAtOnceEqualOneByOne) {
  if (!kit::lanes::Available()) GTEST_SKIP() << "no AVX2 and FMA on this processor";
  using A = TypeParam;
  std::vector<std::vector<kit::Real6>> frames;
  for (double base : {0x1p24, 0x1p26, 0x1.8p26, 0x1p27 - 0x1p-12, 0x1p25 - 0x1p-15, 0x1p25}) {
    // Half a unit of the grid a sum just above `base` lies on.
    const double half = std::ldexp(0.5, std::ilogb(base) - 39);
    for (double hair : {0.0, 0x1p-26, -0x1p-26, 0x1p-35, -0x1p-35, 0x1p-10, -0x1p-10}) {
      frames.push_back(CentreFrame({base - 1, half * (1 + hair)}));
      // Again and again, with a sign of the sample that the level drops.
      frames.push_back(CentreFrame({base - 1, -half * (1 + hair), half * (1 + hair), 3.0, -half * (1 - hair)}));
    }
  }
  for (double tie : {4095.0, 12287.0, 8192.0 * 7 + 4095, 8192.0 * 2047 + 4095})
    frames.push_back(CentreFrame({tie - 2000, 1000, 1000}));
  std::vector<kit::Real6> one_by_one;
  for (const auto& frame : frames) one_by_one.push_back(LevelSum<A>(frame.data(), frame.data() + kHalfSamples));
  for (size_t group = 1; group <= 4; ++group) {
    for (size_t first = 0; first < frames.size(); first += group) {
      const size_t count = std::min(group, frames.size() - first);
      const kit::Real6* windowed[4];
      for (size_t f = 0; f < count; ++f) windowed[f] = frames[first + f].data();
      kit::Real6 sums[4];
      LevelSumsVector<A>(windowed, count, sums);
      for (size_t f = 0; f < count; ++f)
        EXPECT_EQ(kit::BitsOf(sums[f].Value()), kit::BitsOf(one_by_one[first + f].Value()))
            << "frame " << first + f << ", " << count << " a group";
    }
  }
}

struct StatsCase {
  const char* name;
  std::vector<uint16_t> indexes, levels;
  Threshold threshold;
  std::vector<uint16_t> gated;
  FileStats hard, soft;  // highest, lowest, average, threshold
};

template <class A>
class StatisticsTest : public ::testing::Test {
 protected:
  void Check(const StatsCase& c) {
    SCOPED_TRACE(c.name);
    std::vector<uint16_t> track = c.indexes;
    const FileStats got = FileStatistics<A>(uint16_t(track.size()), track.data(), c.levels.data(), c.threshold);
    const FileStats& want = A::kSoftware ? c.soft : c.hard;
    EXPECT_EQ(got.highest_index, want.highest_index);
    EXPECT_EQ(got.lowest_index, want.lowest_index);
    EXPECT_EQ(got.average_index, want.average_index);
    EXPECT_EQ(got.threshold_index, want.threshold_index);
    EXPECT_EQ(track, c.gated);
  }
};
TYPED_TEST_SUITE(StatisticsTest, Arithmetics, ArithmeticName);

Threshold Percent(uint16_t p) { return {true, p, 0}; }
Threshold Absolute(uint16_t index) { return {false, 0, index}; }

TYPED_TEST(StatisticsTest, GateAndFigures) {
  const StatsCase cases[] = {
      {"equal levels keep every frame", {12, 30, 17}, {9, 9, 9}, Absolute(15), {12, 30, 17},
       {30, 12, 20, 15}, {30, 12, 20, 15}},
      {"levels 0, 0, 5: only the loud frame is kept", {22, 35, 27}, {0, 0, 5}, Absolute(3), {0, 0, 27},
       {27, 27, 27, 3}, {27, 27, 27, 3}},
      {"mean truncates: 2, 3 has mean 2 and keeps both", {11, 13}, {2, 3}, Absolute(0), {11, 13},
       {13, 11, 12, 0}, {13, 11, 12, 0}},
      {"12 and 13 average to a half", {12, 13}, {4, 4}, Absolute(0), {12, 13}, {13, 12, 12, 0},
       {13, 12, 13, 0}},
      {"one frame", {40}, {0}, Percent(99), {40}, {40, 40, 40, 40}, {40, 40, 40, 40}},
      {"percent 80 between 10 and 30", {10, 30, 20}, {5, 5, 5}, Percent(80), {10, 30, 20},
       {30, 10, 20, 26}, {30, 10, 20, 26}},
      {"percent 50 between 10 and 30", {10, 30, 20}, {5, 5, 5}, Percent(50), {10, 30, 20},
       {30, 10, 20, 20}, {30, 10, 20, 20}},
      {"lowest equals highest", {17, 17, 3}, {8, 8, 1}, Percent(73), {17, 17, 0}, {17, 17, 17, 17},
       {17, 17, 17, 17}},
      // d x percent leaves 49 over a hundred: x is exactly 30.5.
      {"percent threshold exactly halfway", {30, 37}, {1, 1}, Percent(7), {30, 37},
       {37, 30, 34, 30}, {37, 30, 34, 31}},
  };
  for (const StatsCase& c : cases) this->Check(c);
}

TYPED_TEST(StatisticsTest, IndexSumBeyondSixteenBits) {
  // 32000 kept frames of index 40 sum to 1,280,000; a 16-bit sum would give 1.
  const std::vector<uint16_t> all_top(kMaxFrames, 40), levels(kMaxFrames, 100);
  this->Check({"long file", all_top, levels, Percent(50), all_top, {40, 40, 40, 40}, {40, 40, 40, 40}});
}

}  // namespace
}  // namespace analysis
