/*
 * Checks which notices a track gets and how they are joined with "; ", using tracks that differ
 * just in their frame levels.
 */
#include "tables/track_notices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/frame_cap_notice.h"

namespace tables {
namespace {

// Sets the level alone; the other fields keep their defaults.
analysis::FileTrack TrackOfLevels(const std::vector<uint16_t>& levels) {
  analysis::FileTrack track;
  for (uint16_t level : levels) {
    analysis::TrackFrame frame;
    frame.level = level;
    track.frames.push_back(frame);
  }
  return track;
}

TEST(TrackNotices, TheInputsThenTheCapThenSilenceJoinedInOneField) {
  // With 32768 bytes for the first frame and 4096 for each further one, this makes 40001 frames.
  const uint64_t beyond_cap = 32768 + 4096ull * 40000;
  const std::string cap = *analysis::FrameCapNotice(beyond_cap);
  // Levels 3, 0, 5 give no silence notice, while 0, 0 do: one silent frame among others is not
  // enough.
  const struct {
    std::vector<std::string> input;
    std::vector<uint16_t> levels;
    uint64_t bytes;
    std::string joined;
  } cases[] = {
      {{}, {3, 0, 5}, 40000, ""},
      {{"converted from FLAC, 48000 Hz, 2 channels"},
       {3},
       40000,
       "converted from FLAC, 48000 Hz, 2 channels"},
      {{}, {0, 0}, 40000, kSilentNotice},
      {{"a"}, {0}, beyond_cap, "a; " + cap + "; " + kSilentNotice},
      {{}, {1}, beyond_cap, cap},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JoinedNotices(TrackNotices(c.input, TrackOfLevels(c.levels), c.bytes)), c.joined);
  }
}

}  // namespace
}  // namespace tables
