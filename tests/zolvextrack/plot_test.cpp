/*
 * Draws made-up tracks with TrackPlotSvg and has outside tools judge the result: xmllint parses
 * the page and rsvg-convert renders it, so both must be installed for these tests to pass. Further
 * checks look at the file name in the title and, through ExpectPlotAgreesWithTable, compare the
 * drawing with the CSV table of the same track.
 */
#include "zolvextrack/plot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tables/csv.h"
#include "tests/platform/temp_directory.h"
#include "tests/zolvextrack/plot_agreement.h"

namespace zolvextrack {
namespace {

// Indexes step through 5 to 35 and every third frame, beginning with frame 0, is gated, so
// Track(1) holds no kept frame at all. Stats and threshold are fixed, whatever the length.
analysis::FileTrack Track(size_t frames) {
  analysis::FileTrack track;
  for (size_t i = 0; i < frames; ++i) {
    const auto index = static_cast<uint16_t>(5 + (i * 7) % 31);
    track.frames.push_back({index, static_cast<uint16_t>(100 + (i * 37) % 400), i % 3 != 0,
                            i % 3 != 0 && index >= 26});
  }
  track.stats = {35, 5, 20, 26};
  track.threshold = {true, 70, 0};
  return track;
}

bool Succeeds(const std::string& command) { return std::system(command.c_str()) == 0; }

// The page parses as XML and renders to a PNG image.
void ExpectWellFormedAndRendered(const TempDirectory& dir, const std::string& svg) {
  dir.Write("plot.svg", svg);
  EXPECT_TRUE(Succeeds("xmllint --noout '" + dir / "plot.svg" + "'"));
  // Asserted, because without an image there is nothing to read below.
  ASSERT_TRUE(Succeeds("rsvg-convert -o '" + dir / "plot.png" + "' '" + dir / "plot.svg" + "'"));
  const std::string png = dir.Read("plot.png");
  EXPECT_GT(png.size(), 1000u);
  // A PNG file's first byte is not a letter; its name follows in bytes 1 to 3.
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST(TrackPlotSvg, AnyFileNameIsShownSafely) {
  TempDirectory dir;
  // Markup characters must become entities. The escape byte, which XML 1.0 forbids, and the two
  // bytes that are not UTF-8 each become '?'.
  const std::string name = "a&b<c>\"d'\x1b]0;\xff\xfe.wav";
  const std::string svg = TrackPlotSvg(name, Track(12));
  ExpectWellFormedAndRendered(dir, svg);
  EXPECT_NE(svg.find("<title>a&amp;b&lt;c&gt;&quot;d&apos;?]0;??.wav: tremor track</title>"),
            std::string::npos);
}

TEST(TrackPlotSvg, ALongNameIsCutOnACharacterBoundary) {
  TempDirectory dir;
  std::string name = "x";
  for (int i = 0; i < 40; ++i) name += "\xc3\xa9";  // then 80 bytes of two-byte characters
  const std::string svg = TrackPlotSvg(name, Track(3));
  ExpectWellFormedAndRendered(dir, svg);
  // 69 bytes are the 'x' and 34 whole characters; a cut at 70 would split the next one.
  EXPECT_NE(svg.find("<title>" + name.substr(0, 69) + "\u2026: tremor track</title>"),
            std::string::npos);
}

TEST(TrackPlotSvg, FromOneFrameToTheMostAFileCanHave) {
  TempDirectory dir;
  for (size_t frames : {size_t(1), size_t(2), size_t(analysis::kMaxFrames)}) {
    SCOPED_TRACE(frames);
    ExpectWellFormedAndRendered(dir, TrackPlotSvg("take.wav", Track(frames)));
  }
}

// What long recordings hold: stretches of quiet the gate drops (their
// columns' frames all agree), an index that wanders and jitters, marked
// stretches long and short, and one lone marked frame.
analysis::FileTrack VariedTrack(size_t frames) {
  analysis::FileTrack track;
  uint32_t x = 7;
  for (size_t i = 0; i < frames; ++i) {
    // Unsigned arithmetic wraps, so each run yields the same sequence.
    x = x * 1664525u + 1013904223u;
    const bool quiet = (i / 97) % 5 == 4;
    // The top three bits add a jitter of 0 to 7, for indexes of 10 to 36 outside the quiet blocks.
    const auto index = static_cast<uint16_t>(quiet ? 0 : 10 + (i / 40) % 20 + (x >> 29));
    const auto level = static_cast<uint16_t>(quiet ? 3 : 200 + (x >> 20) % 300);
    const bool kept = !quiet && level >= 260;
    // An index of 33 needs (i / 40) % 20 to be at least 16, so before frame 640 only the middle
    // frame can be marked, and only if kept.
    track.frames.push_back({index, level, kept, kept && (index >= 33 || i == frames / 2)});
  }
  track.stats = {36, 10, 22, 33};
  track.threshold = {true, 80, 0};
  return track;
}

TEST(TrackPlotSvg, ShowsWhatTheTableHoldsFrameByFrameOrPerPixelColumn) {
  TempDirectory dir;
  // Up to 754 frames each frame is drawn; from 755 on, each pixel column.
  for (size_t frames : {size_t(1), size_t(2), size_t(60), size_t(754), size_t(755), size_t(3222),
                        size_t(19372), size_t(analysis::kMaxFrames)}) {
    SCOPED_TRACE(frames);
    const analysis::FileTrack track = VariedTrack(frames);
    const std::string svg = TrackPlotSvg("take.wav", track);
    ExpectWellFormedAndRendered(dir, svg);
    track_test::ExpectPlotAgreesWithTable(svg, tables::TrackCsv(track));
  }
}

}  // namespace
}  // namespace zolvextrack
