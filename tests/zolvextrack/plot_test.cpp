#include "zolvextrack/plot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/platform/temp_directory.h"

namespace zolvextrack {
namespace {

FileTrack Track(size_t frames) {
  FileTrack track;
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
  ASSERT_TRUE(Succeeds("rsvg-convert -o '" + dir / "plot.png" + "' '" + dir / "plot.svg" + "'"));
  const std::string png = dir.Read("plot.png");
  EXPECT_GT(png.size(), 1000u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST(TrackPlotSvg, AnyFileNameIsShownSafely) {
  TempDirectory dir;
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

}  // namespace
}  // namespace zolvextrack
