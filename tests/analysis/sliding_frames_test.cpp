// Pass 1's frames read many blocks at a time must be the frames, and end
// where, reading one block at a time gives them: at every length that ends a
// frame, a block or the window, one byte either side.
#include "analysis/sliding_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "analysis/frame_geometry.h"
#include "analysis/frame_reader.h"
#include "platform/raw_file.h"
#include "tests/platform/temp_directory.h"

namespace analysis {
namespace {

// The window holds a frame and 64 blocks more.
constexpr size_t kWindowBytes = kFrameBytes + 64 * kBlockBytes;

TEST(SlidingFrames, GiveTheFramesOfOneBlockAtATime) {
  TempDirectory dir;
  std::vector<size_t> sizes = {0, 1, 4095, 4096, kFrameBytes - 1, kFrameBytes, kFrameBytes + 1};
  for (size_t end : {kFrameBytes + kBlockBytes, kFrameBytes + 7 * kBlockBytes, kWindowBytes, kWindowBytes + kBlockBytes,
                     2 * kWindowBytes - kFrameBytes, 3 * kWindowBytes + 5 * kBlockBytes}) {
    for (size_t size : {end - 1, end, end + 1}) sizes.push_back(size);
  }
  std::mt19937 random(11);
  std::string bytes(sizes.back() + 1, '\0');
  for (char& byte : bytes) byte = char(random());
  std::vector<int16_t> raw_frame(kFrameSamples);
  // One window for all, the longest input first: what a shorter one leaves
  // of the window is a longer one's.
  std::sort(sizes.rbegin(), sizes.rend());
  SlidingFrames sliding;
  for (const size_t size : sizes) {
    SCOPED_TRACE(testing::Message() << size << " bytes");
    dir.Write("in.raw", bytes.substr(0, size));
    platform::RawFile one_block, many_blocks;
    ASSERT_TRUE(one_block.OpenRead(dir / "in.raw"));
    ASSERT_TRUE(many_blocks.OpenRead(dir / "in.raw"));
    // Stale samples from a longer input before, which padding must not keep.
    std::fill(raw_frame.begin(), raw_frame.end(), int16_t(0x5A5A));
    size_t frames = 0;
    const size_t first = ReadFirstSamples(one_block, raw_frame.data());
    EXPECT_EQ(sliding.ReadFirst(many_blocks), first);
    for (bool whole = true; whole; ++frames) {
      ASSERT_TRUE(std::equal(raw_frame.begin(), raw_frame.end(), sliding.Frame())) << "frame " << frames;
      whole = ReadNextSamples(one_block, raw_frame.data()) == kBlockBytes;
      ASSERT_EQ(sliding.ReadNext(many_blocks) == kBlockBytes, whole) << "after frame " << frames;
    }
    EXPECT_EQ(frames, FramesWithoutCap(size));
  }
}

}  // namespace
}  // namespace analysis
