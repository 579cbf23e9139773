/*
 * Pins the exact text of the per-frame table and of the one-line summary, both made from a
 * FileTrack built by hand. ThreeFrames supplies that track, with a threshold given either as a
 * percentage or as an index. No recording is analysed, so a failure points at the formatting
 * alone.
 */
#include <gtest/gtest.h>

#include "zolvextrack/csv.h"
#include "zolvextrack/summary.h"

namespace zolvextrack {
namespace {

FileTrack ThreeFrames(bool percent_mode) {
  FileTrack track;
  // A frame is its tremor index, level, kept and marked. The index counts tenths of a hertz from
  // 8.0, so 25 is printed as 10.5.
  track.frames = {{25, 900, true, true}, {3, 12, false, false}, {40, 16385, true, true}};
  track.stats = {40, 25, 33, 26};
  track.threshold = percent_mode ? analysis::Threshold{true, 7, 0} : analysis::Threshold{false, 0, 26};
  return track;
}

TEST(TrackCsv, HeaderThenOneRowPerFrameWithLfEnds) {
  EXPECT_EQ(TrackCsv(ThreeFrames(true)),
            "frame,start_s,centre_s,tremor_index,tremor_hz,level,kept,marked\n"
            "0,0.000000,0.743039,25,10.5,900,1,1\n"
            "1,0.185760,0.928798,3,8.3,12,0,0\n"
            "2,0.371519,1.114558,40,12.0,16385,1,1\n");
}

TEST(TrackCsv, TimesOfTheLastPossibleFrame) {
  FileTrack track;
  // Frames left at their defaults have index 0, hence the 8.0 Hz in the last row.
  track.frames.resize(analysis::kMaxFrames);
  const std::string csv = TrackCsv(track);
  // Searching from before the final line end finds the end of the row before the last.
  const std::string last = csv.substr(csv.rfind('\n', csv.size() - 2) + 1);
  // Frame 31999 starts at sample 65533952 and is centred 8192 samples later.
  EXPECT_EQ(last, "31999,5944.122630,5944.865669,0,8.0,0,0,0\n");
}

TEST(TrackSummary, NamesTheFiguresOfTheFile) {
  EXPECT_EQ(TrackSummary("in/a.wav", ThreeFrames(true)),
            "in/a.wav: 3 frames, threshold 10.6 Hz = 7%, highest 12.0 Hz, lowest 10.5 Hz, "
            "average 11.3 Hz");
  FileTrack one = ThreeFrames(false);
  // The stats stay as they were, so 12.0 Hz is still the highest although its frame is gone: the
  // summary takes only the count from the frames.
  one.frames.resize(1);
  EXPECT_EQ(TrackSummary("b", one),
            "b: 1 frame, threshold 10.6 Hz, highest 12.0 Hz, lowest 10.5 Hz, average 11.3 Hz");
}

}  // namespace
}  // namespace zolvextrack
