// The notice for a mismatched WAVE header in every program that analyses:
// one line, and nothing else about the analysis changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "analysis/frequency_text.h"
#include "tests/analysis/test_signal.h"
#include "tests/analysis/wave_bytes.h"
#include "tests/platform/temp_directory.h"
#include "tests/zolvex/analyser_run.h"
#include "tests/zolvex/recordings.h"
#include "tests/zolvextrack/track_process.h"
#include "tests/zolvextrack/track_reference.h"

namespace track_test {
namespace {

// The shared tail of both expected notices. It opens with a semicolon because it is joined
// straight onto "16-bit PCM" or "8-bit PCM".
constexpr char kAnalysedAs[] =
    "; analysed as 11025 Hz mono 16-bit samples from the first byte; convert it with zolvexprep.";

// A two-frame recording that opens with the given format's 44-byte header.
std::string TwoFrames(uint16_t channels, uint32_t rate, uint16_t bits) {
  // The 44 header bytes come off the noise length, so the whole file, header included, fills
  // exactly two frames when read from its first byte.
  const std::string data = analysis::NoiseBytes(analyser_e2e::FramesBytes(2) - 44, 11);
  return analysis::Wave(analysis::FormatBody(1, channels, rate, bits), data);
}

// Two inputs must stay silent: mono.wav, whose header states 11025 Hz, one channel and 16 bits,
// and plain.raw, which has no header at all.
TEST(WaveNoticeInTrackTool, OneWarningLineForEachMismatchedHeader) {
  TempDirectory dir;
  dir.Write("mono.wav", TwoFrames(1, 11025, 16));
  dir.Write("stereo.wav", TwoFrames(2, 44100, 16));
  dir.Write("eight.wav", TwoFrames(1, 11025, 8));
  dir.Write("plain.raw", analysis::NoiseBytes(analyser_e2e::FramesBytes(2), 11));
  const TrackOutcome run =
      RunTrack(dir.path(), {"--raw", "mono.wav", "stereo.wav", "eight.wav", "plain.raw"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // Comparing the whole of standard error, not searching it, makes a surplus notice fail too, and
  // fixes the order as that of the arguments.
  EXPECT_EQ(run.err,
            std::string("zolvextrack: stereo.wav: Note: header says 44100 Hz, 2 channels, "
                        "16-bit PCM") +
                kAnalysedAs + "\n" +
                "zolvextrack: eight.wav: Note: header says 11025 Hz, 1 channel, 8-bit PCM" +
                kAnalysedAs + "\n" + "zolvextrack: 4 recordings done, 0 failed\n");
  // One output line per recording: the notices neither reach standard output nor cost a mismatched
  // file its result.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 4);
}

template <class A>
class WaveNoticeInAnalyser : public ::testing::Test {};
TYPED_TEST_SUITE(WaveNoticeInAnalyser, analysis::Arithmetics, analysis::ArithmeticName);

// Runs once per arithmetic, each with the program that uses it, so the reference below must be
// computed with the same TypeParam.
TYPED_TEST(WaveNoticeInAnalyser, NoteBelowTheAnalysingLineAndTheResultsAsWithoutIt) {
  analyser_e2e::AnalyserFolder folder(TypeParam::kSoftware ? analyser_e2e::kZolvexSw
                                                           : analyser_e2e::kZolvex);
  folder.MakeDir("out");
  folder.Write("mono.wav", TwoFrames(1, 11025, 16));
  folder.Write("stereo.wav", TwoFrames(2, 44100, 16));
  const analyser_e2e::RunOutcome run = folder.Run({"*.wav", "out", "80%"});
  ASSERT_EQ(run.exit_code, 0);

  // No program or file name stands in front here, as the Analysing line above the note already
  // names the recording.
  const std::string note =
      std::string("Note: header says 44100 Hz, 2 channels, 16-bit PCM") + kAnalysedAs;
  EXPECT_NE(run.console.find("\r\nAnalysing: stereo.wav\r\n" + note + "\r\n\r\n   12 of"),
            std::string::npos);
  EXPECT_NE(run.console.find("\r\nAnalysing: mono.wav\r\n\r\n   12 of"), std::string::npos);
  // First and last match coincide when there is one note, but also when there is none; the search
  // for the stereo note above rules that out.
  EXPECT_EQ(run.console.find("Note:"), run.console.rfind("Note:"));

  // The copy and the figures are what the analysis alone gives.
  const Reference ref =
      AnalyseDirectly<TypeParam>(folder / "stereo.wav", {true, 80, 0}, folder / "expected.vsa");
  // The reference copy is marked with the threshold index from the direct analysis, so equal bytes
  // show that the notice shifted neither samples nor threshold.
  EXPECT_EQ(folder.Read("out/stereo.vsa"), folder.Read("expected.vsa"));
  const auto hz = [](uint16_t index) { return analysis::FrequencyText(index) + " Hz"; };
  const std::string log = folder.Read("zolva-log.txt");
  const std::string figures =
      "File In             = stereo.wav\r\n"
      "File Out            = out/stereo.vsa\r\n"
      "Threshold           = " +
      hz(ref.stats.threshold_index) +
      " = 80%\r\n"
      "Highest Frequency   = " +
      hz(ref.stats.highest_index) +
      "\r\n"
      "Lowest  Frequency   = " +
      hz(ref.stats.lowest_index) +
      "\r\n"
      "Average Frequency   = " +
      hz(ref.stats.average_index) + "\r\n";
  // The figures are searched as one unbroken block, so a notice logged between these lines would
  // fail the test.
  EXPECT_NE(log.find(figures), std::string::npos) << log;
}

}  // namespace
}  // namespace track_test
