// The JSON forms of the two tables, as text.

#include <gtest/gtest.h>

#include "zolvextrack/json.h"

namespace zolvextrack {
namespace {

TEST(TrackJson, AnObjectPerFrameOnALineOfItsOwn) {
  analysis::FileTrack track;
  // Frames start 2048 samples apart at 11025 Hz, so frame 1 starts at 2048 / 11025 = 0.185760 s,
  // and its centre lies 8192 samples later. An index counts tenths of a hertz above 8.0, so 25
  // reads as 10.5.
  track.frames = {{25, 900, true, true}, {3, 12, false, false}, {40, 16385, true, false}};
  EXPECT_EQ(TrackJson(track),
            "[\n"
            R"({"frame":0,"start_s":0.000000,"centre_s":0.743039,"tremor_index":25,"tremor_hz":10.5,)"
            R"("level":900,"kept":true,"marked":true},)" "\n"
            R"({"frame":1,"start_s":0.185760,"centre_s":0.928798,"tremor_index":3,"tremor_hz":8.3,)"
            R"("level":12,"kept":false,"marked":false},)" "\n"
            R"({"frame":2,"start_s":0.371519,"centre_s":1.114558,"tremor_index":40,"tremor_hz":12.0,)"
            R"("level":16385,"kept":true,"marked":false})" "\n"
            "]\n");
  EXPECT_EQ(TrackJson(analysis::FileTrack{}), "[\n]\n");
}

TEST(CorpusJson, OneLinePerRecordingWithTheTablesFields) {
  // The four indices are highest, lowest, average and threshold, a different order from the one in
  // the output. The length is 33080 samples, and 33080 / 11025 = 3.000454 s.
  const tables::CorpusRow row{"in/\"a\".wav", tables::TrackArithmetic::kSoftware, {3, 2, 1}, {40, 25, 33, 26},
                      11025 * 3 + 5, "Note: header says 44100 Hz"};
  EXPECT_EQ(CorpusJsonLine(row),
            R"({"name":"in/\"a\".wav","arithmetic":"sw","frames":3,"kept":2,"marked":1,)"
            R"("threshold_hz":10.6,"highest_hz":12.0,"lowest_hz":10.5,"average_hz":11.3,)"
            R"("duration_s":3.000454,"notice":"Note: header says 44100 Hz"})" "\n");
}

}  // namespace
}  // namespace zolvextrack
