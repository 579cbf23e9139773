/*
 * Checks that a file gets a note only once it holds a whole block more than the longest file
 * analysed in full, and that the length quoted is rounded to the nearest second.
 */
#include "analysis/frame_cap_notice.h"

#include <gtest/gtest.h>

#include "analysis/frame_geometry.h"

namespace analysis {
namespace {

// The smallest file of exactly kMaxFrames frames.
constexpr uint64_t kCapBytes = kFrameBytes + uint64_t(kMaxFrames - 1) * kBlockBytes;

std::string Expected(const std::string& total) {
  return "Note: only the first 99 min 5 s of " + total +
         " are analysed (the analysis takes at most 32000 frames).";
}

TEST(FrameCapNotice, OnlyForFilesWithFramesBeyondTheCap) {
  for (const uint64_t size : {uint64_t(0), uint64_t(1), uint64_t(kFrameBytes), kCapBytes - 1,
                              kCapBytes, kCapBytes + kBlockBytes - 1}) {
    EXPECT_EQ(FrameCapNotice(size), std::nullopt) << size;
  }
  // 131,104,768 bytes at 22,050 a second are 5945.8 seconds, which round up to 99 min 6 s.
  EXPECT_EQ(FrameCapNotice(kCapBytes + kBlockBytes), Expected("99 min 6 s"));
}

TEST(FrameCapNotice, GivesTheFilesLengthToTheNearestSecond) {
  // In bytes, two a sample. Every case below exceeds the cap, so each must yield a note; one
  // sample short of 6000 seconds must carry into the minutes.
  const uint64_t second = 2 * kSampleRate;
  const struct {
    uint64_t bytes;
    const char* total;
  } cases[] = {
      {7200 * second, "120 min 0 s"},
      {7200 * second + 11024, "120 min 0 s"},  // 5512 samples: just under half a second
      {7200 * second + 11026, "120 min 1 s"},  // 5513: just over
      {7200 * second + 1, "120 min 0 s"},  // an odd last byte is no sample
      {6000 * second - 2, "100 min 0 s"},
      {uint64_t(24) * 3600 * second, "1440 min 0 s"},
  };
  for (const auto& c : cases) EXPECT_EQ(FrameCapNotice(c.bytes), Expected(c.total)) << c.bytes;
}

}  // namespace
}  // namespace analysis
