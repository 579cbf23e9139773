// Pass 2 moves the copy many blocks at a time; the one-block loop through
// RawFrame is what every byte of it is held to, and the blocks the file
// ends inside are where the two could part.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/chunked_copy.h"
#include "analysis/marked_copy.h"
#include "analysis/passes.h"
#include "analysis/reference.h"
#include "tests/analysis/analysis_fixture.h"
#include "tests/analysis/test_signal.h"
#include "tests/platform/temp_directory.h"

namespace analysis {
namespace {

constexpr size_t kChunk = kCopyChunkBlocks;

template <class A>
class ChunkedCopyTest : public ::testing::Test {
 protected:
  using Pass2 = bool (*)(platform::RawFile&, platform::RawFile&, AnalysisBuffers&, uint16_t, uint16_t,
                         const PassHooks&);

  // The copy `pass` makes of `input`, and how many steps it reported.
  std::string Copy(Pass2 pass, const std::string& input, uint16_t frame_count, int& steps) {
    dir_.Write("in", input);
    platform::RawFile in, out;
    EXPECT_TRUE(in.OpenRead(dir_ / "in"));
    EXPECT_TRUE(out.Create(dir_ / "out"));
    steps = 0;
    PassHooks hooks;
    hooks.after_step = [&] { ++steps; };
    EXPECT_TRUE(pass(in, out, buffers_.get(), frame_count, kThreshold, hooks));
    EXPECT_TRUE(out.Close());
    return dir_.Read("out");
  }

  void ExpectSameCopy(const std::string& input, uint16_t frame_count) {
    int chunked_steps = 0, reference_steps = 0;
    const std::string chunked = Copy(&RunPass2<A>, input, frame_count, chunked_steps);
    const std::string reference = Copy(&RunPass2Reference<A>, input, frame_count, reference_steps);
    EXPECT_EQ(chunked.size(), input.size());
    EXPECT_TRUE(chunked == reference) << "first difference at byte "
                                      << std::mismatch(chunked.begin(), chunked.end(), reference.begin()).first -
                                             chunked.begin();
    EXPECT_EQ(chunked_steps, frame_count);
    EXPECT_EQ(reference_steps, frame_count);
  }

  static constexpr uint16_t kThreshold = 10;
  TempDirectory dir_;
  Buffers buffers_;
};
TYPED_TEST_SUITE(ChunkedCopyTest, Arithmetics, ArithmeticName);

size_t BlockStart(size_t block) { return kHeadBytes + block * kBlockBytes; }

// Every index from 0 to 40 in turn, so about three blocks in four are
// marked; noise over the whole range of samples, so many sums saturate.
TYPED_TEST(ChunkedCopyTest, EveryLengthGivesTheCopyOfTheOneBlockLoop) {
  struct Case {
    size_t length;
    uint16_t frame_count;
    const char* what;
  } cases[] = {
      {0, 1, "empty"},
      {1, 1, "one byte"},
      {kHeadBytes - 1, 1, "the head short by a byte"},
      {kHeadBytes, 1, "the head alone"},
      {kHeadBytes + 1, 1, "block 0 of one byte"},
      {BlockStart(1) - 1, 1, "block 0 short by a byte"},
      {BlockStart(1) + 1, 1, "a one-byte tail"},
      {kFrameBytes + 3 * kBlockBytes + 778, 4, "a whole recording of four frames"},
      {BlockStart(2) + 7, 3, "shortened since pass 1: block 2 of seven bytes"},
      {BlockStart(5), 0, "no frames"},
      {BlockStart(kChunk) + 1, 70, "the second chunk's first block of one byte"},
      {BlockStart(kChunk + 1) - 1, 70, "the second chunk's first block short by a byte"},
      {BlockStart(2 * kChunk), 2 * kChunk, "blocks ending with the second chunk, no tail"},
      {BlockStart(2 * kChunk) + 1, 2 * kChunk, "a one-byte tail after two chunks"},
      {BlockStart(200) + 2 * (kHeadBytes + kChunk * kBlockBytes) + 3, 200, "a tail over three chunks"},
      {BlockStart(3 * kChunk - 1) + kFrameBytes, 3 * kChunk - 1, "blocks ending a block short of a chunk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (uint16_t i = 0; i < c.frame_count; ++i) this->buffers_->tremor_track[i] = uint16_t(i % kBandPoints);
    this->ExpectSameCopy(NoiseBytes(c.length, uint32_t(c.length)), c.frame_count);
  }
}

// A block cut short at an odd length: its last sample's high byte in
// RawFrame is what the read before left there (the head, the block before
// as marked, or the previous chunk's last block), and with a loud sample
// there the sum saturates, which the written low byte shows.
TYPED_TEST(ChunkedCopyTest, AShortBlockOfOddLengthSaturatesWithWhatTheReadBeforeLeft) {
  constexpr uint16_t kIndex = 30;
  const MarkerValues tone = MarkerTone<TypeParam>(kIndex);
  size_t j = 0;  // a sample the tone pushes over the top from 0x7F80, not from 0x0080
  while (!(tone[j] > 200 && ((0x80 + tone[j]) & 0xFF) != 0xFF)) ++j;
  const size_t present = 2 * j + 1;
  for (const size_t block : {size_t(0), size_t(2), kChunk}) {
    SCOPED_TRACE(block);
    std::string input = NoiseBytes(BlockStart(block) + present, 21);
    // Sample j of the block before (or of the head) at 0x7F80: marked, it
    // saturates to 0x7FFF, so its high byte stays 0x7F.
    const size_t before = block == 0 ? 0 : BlockStart(block - 1);
    input[before + 2 * j] = char(0x80);
    input[before + 2 * j + 1] = char(0x7F);
    input[BlockStart(block) + 2 * j] = char(0x80);
    const uint16_t frame_count = uint16_t(block + 1);
    std::fill_n(this->buffers_->tremor_track, frame_count, kIndex);
    this->ExpectSameCopy(input, frame_count);
    int steps = 0;
    EXPECT_EQ(uint8_t(this->Copy(&RunPass2<TypeParam>, input, frame_count, steps).back()), 0xFF);
  }
}

}  // namespace
}  // namespace analysis
