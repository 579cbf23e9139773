#include "analysis/marked_copy.h"

#include <cmath>
#include <vector>

#include "tests/analysis/analysis_fixture.h"
#include "tests/analysis/test_signal.h"
#include "tests/kit/runtime_error_expectation.h"

namespace analysis {
namespace {

constexpr size_t kMarked = 2048;

// Entries 26 and 31 are the stored 987 and 1329, where the tempered scale
// gives 988 and 1319.
TEST(NoteTable, SemitonesFrom220HertzWithTheTwoStoredExceptions) {
  for (int k = 0; k <= 40; ++k) {
    SCOPED_TRACE(k);
    const long tempered = std::lround(220.0 * std::pow(2.0, k / 12.0));
    EXPECT_EQ(kNoteTable[k], k == 26 ? 987 : k == 31 ? 1329 : tempered);
  }
}

template <class A>
class MarkerTest : public ::testing::Test {
 protected:
  static std::vector<int16_t> Marked(std::vector<int16_t> block, uint16_t index) {
    block.resize(kBlockSamples);
    MixMarkerTone<A>(block.data(), index);
    return block;
  }
};
TYPED_TEST_SUITE(MarkerTest, Arithmetics, ArithmeticName);

TYPED_TEST(MarkerTest, ToneOfTheIndexStartingAtPhaseZero) {
  struct Case {
    uint16_t index;
    double hz;
  } cases[] = {{0, 220}, {12, 440}, {26, 987}, {31, 1329}, {40, 2217}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    const std::vector<int16_t> tone = this->Marked({}, c.index);
    EXPECT_EQ(tone[0], 8000);
    // The phase is summed step by step in six-byte reals, so a sample may
    // land one off the exact tone where that lies within a hair of a half.
    int off_by_one = 0;
    for (size_t j = 0; j < kMarked; ++j) {
      const long double x = 2 * kit::HardArith::Pi() * c.hz * j / 11025;
      const long exact = std::lround(double(8000 * (sinl(x) + cosl(x))));
      ASSERT_LE(std::abs(tone[j] - exact), 1) << j;
      off_by_one += tone[j] != exact;
    }
    EXPECT_LE(off_by_one, 8);
  }
}

// Every tone of the table to the last sample; the two builds happen to agree
// on all of them.
TYPED_TEST(MarkerTest, EveryToneIsPinned) {
  std::vector<int16_t> tones;
  for (uint16_t index = 0; index < kMarkerIndexes; ++index) {
    const MarkerValues tone = MarkerTone<TypeParam>(index);
    tones.insert(tones.end(), tone.begin(), tone.end());
  }
  EXPECT_EQ(Fnv1a64(SampleBytes(tones)), 0xf073066e6c682cf6ull);
}

TYPED_TEST(MarkerTest, AddsToTheSamplesAndSaturates) {
  const std::vector<int16_t> tone = this->Marked({}, 12);
  std::vector<int16_t> block = Mix(kBlockSamples, {}, 32767.0, 21);
  const size_t trough = std::min_element(tone.begin(), tone.end()) - tone.begin();
  ASSERT_LT(tone[trough], -8000);
  block[0] = 30000;         // + 8000
  block[1] = 32767;
  block[trough] = -30000;   // well below -8000 added
  const std::vector<int16_t> marked = this->Marked(block, 12);
  EXPECT_EQ(marked[0], 32767);
  EXPECT_EQ(marked[trough], -32768);
  for (size_t j = 0; j < kMarked; ++j)
    ASSERT_EQ(marked[j], std::clamp(block[j] + tone[j], -32768, 32767)) << j;
}

TYPED_TEST(MarkerTest, IndexBeyondTheTableIsARangeError) {
  std::vector<int16_t> block(kBlockSamples);
  kit_test::ExpectRuntimeError([&] { MixMarkerTone<TypeParam>(block.data(), 41); }, 201);
}

}  // namespace
}  // namespace analysis
