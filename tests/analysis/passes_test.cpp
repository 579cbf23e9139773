/*
 * Runs the two passes over files in a temporary folder. Pass 1 fills the tremor and level tracks,
 * one entry a frame; pass 2 reads the tremor track and a threshold, and writes a copy of the input
 * with a marker tone mixed into the blocks whose index reaches it. The tests of pass 2 write the
 * track themselves, so they do not depend on pass 1. The copy is laid out as a head of 14336
 * bytes, one block of 4096 for each frame, and a tail.
 */
#include "analysis/passes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "analysis/level_statistics.h"
#include "analysis/marked_copy.h"
#include "analysis/reference.h"
#include "analysis/tremor.h"
#include "tests/analysis/analysis_fixture.h"
#include "tests/analysis/test_signal.h"
#include "tests/platform/temp_directory.h"

namespace analysis {
namespace {

template <class A>
class PassesTest : public ::testing::Test {
 protected:
  // Each call opens the file anew, so a pass begins at the first byte whatever was read before.
  platform::RawFile OpenInput() {
    platform::RawFile in;
    EXPECT_TRUE(in.OpenRead(dir_ / "in"));
    return in;
  }
  // Runs pass 2 over the file "in" into "out" and returns the copy.
  std::string Copy(uint16_t frame_count, uint16_t threshold_index, const PassHooks& hooks = {}) {
    platform::RawFile in = OpenInput(), out;
    EXPECT_TRUE(out.Create(dir_ / "out"));
    EXPECT_TRUE(RunPass2<A>(in, out, owner_.get(), frame_count, threshold_index, hooks));
    // Closed before it is read back, so that the comparison sees a finished file.
    EXPECT_TRUE(out.Close());
    return dir_.Read("out");
  }
  // The input with the marker of `index` mixed into block `frame`'s bytes.
  static void MarkBlock(std::string& bytes, size_t frame, uint16_t index) {
    // The head is what precedes the middle block of the first frame: (32768 - 4096) / 2 = 14336.
    // Block 1 therefore starts at 18432.
    const size_t offset = kHeadBytes + kBlockBytes * frame;
    // A file may end before its block begins; returning here also keeps the unsigned subtraction
    // below from wrapping round.
    if (offset >= bytes.size()) return;
    // A block cut off by the file's end is mixed at full size, over zeros, but only the bytes the
    // file has are put back, so the length never changes. A file of 16000 bytes gives 1664.
    const size_t length = std::min(kBlockBytes, bytes.size() - offset);
    std::vector<int16_t> block(kBlockSamples);
    std::memcpy(block.data(), bytes.data() + offset, length);
    MixMarkerTone<A>(block.data(), index);
    std::memcpy(&bytes[offset], block.data(), length);
  }

  TempDirectory dir_;
  WindowedBuffers<A> owner_;
  AnalysisBuffers& b_ = owner_.get();
};
TYPED_TEST_SUITE(PassesTest, Arithmetics, ArithmeticName);

TYPED_TEST(PassesTest, Pass1FrameCountsAndHookOrder) {
  // Even an empty file counts as one frame. Another is added only by a whole further block: 36863
  // bytes still make one, 36864 make two.
  struct Case {
    size_t length;
    uint16_t frames;
  } cases[] = {{0, 1},     {1, 1},     {16000, 1},    {32767, 1},
               {32768, 1}, {36863, 1}, {36864, 2},    {32768 + 5 * 4096, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    this->dir_.Write("in", NoiseBytes(c.length, 9));
    std::string events;
    PassHooks hooks;
    // The hook is given the number of frames finished so far, so the first call gets 0, and two
    // frames leave "f0.f1." in the log.
    hooks.before_frame = [&](uint16_t frame_count) { events += "f" + std::to_string(frame_count); };
    hooks.after_step = [&] { events += "."; };
    platform::RawFile in = this->OpenInput();
    EXPECT_EQ(RunPass1<TypeParam>(in, this->b_, hooks), c.frames);
    std::string expected;
    for (int i = 0; i < c.frames; ++i) expected += "f" + std::to_string(i) + ".";
    EXPECT_EQ(events, expected);
  }
}

TYPED_TEST(PassesTest, Pass1AnalysesEachFrameIntoTheTracks) {
  // One frame, one block and 100 bytes more, which are too few for a third frame.
  const std::string bytes = NoiseBytes(32768 + 4096 + 100, 10);
  this->dir_.Write("in", bytes);
  platform::RawFile in = this->OpenInput();
  ASSERT_EQ(RunPass1<TypeParam>(in, this->b_, {}), 2);
  // Entry 1 is the frame that starts one block into the file.
  const uint16_t tremor1 = this->b_.tremor_track[1], level1 = this->b_.level_track[1];
  std::vector<int16_t> frame1(kFrameSamples);
  std::memcpy(frame1.data(), bytes.data() + kBlockBytes, kFrameBytes);
  // Puts the second frame into the same buffers, replacing the halves pass 1 left there, so that
  // the track entries are checked against a separate load.
  this->owner_.LoadFrame(frame1);
  EXPECT_EQ(tremor1, EstimateTremor<TypeParam>(this->b_.front_half, this->b_.back_half));
  EXPECT_EQ(level1, FrameLevel<TypeParam>(this->b_.front_half, this->b_.back_half));
}

TYPED_TEST(PassesTest, CopyHasTheInputsLengthWithEveryMarkedBlockInPlace) {
  struct Case {
    size_t length;
    uint16_t frames;
  } cases[] = {
      {0, 1},
      {14000, 1},                     // the head read comes up short
      {16000, 1},                     // block 0 holds 1664 bytes
      {18433, 1},                     // the tail is one odd byte
      {32768, 1},                     // head, block 0, a 14336-byte tail
      {36863, 1},                     // a tail of 18431 bytes
      {32768 + 3 * 4096 + 778, 4},    // a tail of 14336 + 778 bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    const std::string input = NoiseBytes(c.length, 12);
    this->dir_.Write("in", input);
    std::string expected = input;
    for (uint16_t i = 0; i < c.frames; ++i) {
      // Even frames get 25, above the threshold of 10, and odd ones 3, below it, so marked and
      // unmarked blocks alternate.
      const bool marked = i % 2 == 0;
      this->b_.tremor_track[i] = marked ? 25 : 3;
      // For files of 0 and 14000 bytes this changes nothing, since block 0 would start at 14336:
      // the copy must then equal the input even though the frame qualifies.
      if (marked) this->MarkBlock(expected, i, 25);
    }
    int steps = 0;
    PassHooks hooks;
    hooks.after_step = [&] { ++steps; };
    EXPECT_EQ(this->Copy(c.frames, 10, hooks), expected);
    // One step a frame, counted even where the file has no bytes for that frame's block.
    EXPECT_EQ(steps, c.frames);
    EXPECT_EQ(this->dir_.Read("in"), input);
  }
}

TYPED_TEST(PassesTest, ThresholdZeroMarksEveryBlockAndTheTopIndexOnlyItsOwn) {
  const std::string input = NoiseBytes(32768 + 2 * 4096, 13);
  this->dir_.Write("in", input);
  // Index 0 at threshold 0 and index 40 at threshold 40 show that an index equal to the threshold
  // is marked; 39 is just below the second.
  const uint16_t indexes[] = {0, 40, 39};
  std::copy(std::begin(indexes), std::end(indexes), this->b_.tremor_track);
  std::string all = input, top = input;
  for (size_t i = 0; i < 3; ++i) this->MarkBlock(all, i, indexes[i]);
  this->MarkBlock(top, 1, 40);
  EXPECT_EQ(this->Copy(3, 0), all);
  EXPECT_EQ(this->Copy(3, 40), top);
}

TEST(PassesBeyondTheCap, CopyKeepsEveryByteAndMarksOnlyTheAnalysedFrames) {
  // 131,119,104 bytes end the 32000th frame's tail; a little more, and an odd last byte.
  const size_t cap_end = kHeadBytes + kBlockBytes * size_t(kMaxFrames) + kFrameBytes;
  const size_t length = cap_end + 100001;
  // Where block 32000 would start, the first one with no analysed frame: byte 131,086,336.
  const size_t block_after_cap = kHeadBytes + kBlockBytes * size_t(kMaxFrames);
  const std::string after_cap = NoiseBytes(kBlockBytes, 14), ending = NoiseBytes(1001, 15);
  TempDirectory dir;
  const int fd = ::open((dir / "in").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, off_t(length)), 0);  // sparse: zeros that take no disk
  // Noise in place of zeros, so that a marker mixed in here, or bytes lost or moved, would be
  // noticed.
  ASSERT_EQ(::pwrite(fd, after_cap.data(), after_cap.size(), off_t(block_after_cap)), ssize_t(after_cap.size()));
  ASSERT_EQ(::pwrite(fd, ending.data(), ending.size(), off_t(length - ending.size())), ssize_t(ending.size()));
  ::close(fd);

  Buffers buffers;
  // Zeroes every entry, so that only the two set below can reach the threshold of 40.
  std::fill_n(buffers->tremor_track, kTrackEntries, uint16_t(0));
  buffers->tremor_track[kMaxFrames - 1] = 40;
  buffers->tremor_track[kMaxFrames] = 40;  // never analysed, so never marked
  platform::RawFile in, out;
  ASSERT_TRUE(in.OpenRead(dir / "in"));
  ASSERT_TRUE(out.Create(dir / "out"));
  ASSERT_TRUE(RunPass2<kit::HardArith>(in, out, buffers.get(), kMaxFrames, 40, {}));
  ASSERT_TRUE(out.Close());

  platform::RawFile copy;
  ASSERT_TRUE(copy.OpenRead(dir / "out"));
  uint64_t size = 0;
  ASSERT_TRUE(copy.Size(size));
  EXPECT_EQ(size, length);
  // The string is cut to what was delivered, so a read that runs past the end of the file comes
  // back shorter than asked.
  const auto bytes_at = [&](size_t offset, size_t count) {
    std::string got(count, '\0');
    size_t delivered = 0;
    EXPECT_TRUE(copy.ReadAt(offset, got.data(), count, delivered));
    got.resize(delivered);
    return got;
  };
  // The tone over silence, which is what the last analysed block must hold, as the file is zeros
  // there.
  std::vector<int16_t> tone(kBlockSamples);
  MixMarkerTone<kit::HardArith>(tone.data(), 40);
  // Block 31998, whose index is 0, stays silent; the checks after it take the last analysed block
  // and then the one beyond it.
  EXPECT_EQ(bytes_at(block_after_cap - 2 * kBlockBytes, kBlockBytes), std::string(kBlockBytes, '\0'));
  EXPECT_EQ(bytes_at(block_after_cap - kBlockBytes, kBlockBytes), SampleBytes(tone));
  EXPECT_EQ(bytes_at(block_after_cap, kBlockBytes), after_cap);
  // Asks for ten bytes too many: the match holds only if the copy ends exactly where the input
  // does.
  EXPECT_EQ(bytes_at(length - ending.size(), ending.size() + 10), ending);
}

}  // namespace
}  // namespace analysis
