// The notices of a batch: a file in another format, a mismatched WAVE
// header and one past the frame cap each get their line below "Analysing:",
// plain samples and canonical WAVE files none; nothing else changes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/analysis/wave_bytes.h"
#include "tests/zolvex/analyser_run.h"
#include "tests/zolvex/expected_console.h"
#include "tests/zolvex/recordings.h"

namespace analyser_e2e {
namespace {

constexpr char kConvert[] = "; convert it with zolvexprep.";

// Two frames of a tone behind the given first bytes.
std::string Behind(const std::string& head) {
  return head + Tone(FramesBytes(2), 10).substr(head.size());
}

TEST(Notices, OneLineEachWhereItAppliesAndNowhereElse) {
  AnalyserFolder folder(kZolvex);
  folder.MakeDir("in");
  folder.MakeDir("out");
  folder.Write("in/a-take.flac", Behind(std::string("fLaC\x80\x00\x00\x22", 8) +
                                        std::string(34, '\x10')));
  folder.Write("in/b-stereo.wav",
               Behind(analysis::Wave(analysis::FormatBody(1, 2, 44100, 16), "")));
  folder.Write("in/c-canonical.wav",
               Behind(analysis::Wave(analysis::FormatBody(1, 1, 11025, 16), "")));
  folder.Write("in/d-raw.pcm", Tone(FramesBytes(2), 9));
  const std::vector<std::string> args{"in/*", "out", "80%"};
  const RunOutcome run = folder.Run(args);
  ASSERT_EQ(run.exit_code, 0);

  const std::string flac = std::string("Note: this is a FLAC recording, not 11025 Hz mono 16-bit "
                                       "samples; analysed as such samples from the first byte") +
                           kConvert;
  const std::string stereo = std::string("Note: header says 44100 Hz, 2 channels, 16-bit PCM; "
                                         "analysed as 11025 Hz mono 16-bit samples from the first "
                                         "byte") +
                             kConvert;
  const std::string batch = BatchConsole(kZolvex, run, args);
  EXPECT_NE(batch.find(AnalysingLines("a-take.flac", {flac}) + "   12 of"), std::string::npos);
  EXPECT_NE(batch.find(AnalysingLines("b-stereo.wav", {stereo}) + "   12 of"), std::string::npos);
  EXPECT_NE(batch.find(AnalysingLines("c-canonical.wav") + "   12 of"), std::string::npos);
  EXPECT_NE(batch.find(AnalysingLines("d-raw.pcm") + "   12 of"), std::string::npos);
  EXPECT_EQ(batch.find("Note:"), batch.find(flac));
  EXPECT_EQ(batch.rfind("Note:"), batch.find(stereo));
  EXPECT_NE(batch.find(CountLines(4)), std::string::npos);
  // The log tells the analysis only.
  EXPECT_EQ(folder.Read("zolva-log.txt").find("Note"), std::string::npos);
  EXPECT_EQ(folder.Read("out/a-take.vsa").size(), FramesBytes(2));
}

}  // namespace
}  // namespace analyser_e2e
