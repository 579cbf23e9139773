// zolvextrack --convert: any recording analysed through the converter's own
// conversion in memory, with the table zolvextrack gives for zolvexprep's
// output, and a file that cannot be converted told like any other failure.

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/platform/temp_directory.h"
#include "tests/support/captured_run.h"
#include "tests/recording/sound_files.h"
#include "tests/zolvextrack/track_csv_rows.h"
#include "tests/zolvextrack/track_process.h"

namespace track_test {
namespace {

constexpr size_t kTremorIndexColumn = 3, kKeptColumn = 6;

// A 1 kHz tone whose amplitude swings at 10 Hz, the two channels alike.
std::vector<double> AmTone(double seconds, int rate) {
  std::vector<double> signal(size_t(seconds * rate));
  for (size_t n = 0; n < signal.size(); ++n) {
    const double t = double(n) / rate;
    signal[n] = 0.4 * (1 + 0.5 * std::sin(2 * M_PI * 10 * t)) * std::sin(2 * M_PI * 1000 * t);
  }
  return signal;
}

// Recognised as FLAC, the file is converted without being asked, and says so.
TEST(TrackConvert, AnAmToneInStereoFlacIsTheConvertersOutputAnalysed) {
  TempDirectory dir;
  ASSERT_TRUE(prep_test::WriteSound(dir / "am.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 48000, 2,
                                    AmTone(20.0, 48000)));
  const test_support::CapturedOutcome prep =
      test_support::RunCaptured(ZOLVEXPREP_PATH, dir.path(), {"am.flac"});
  ASSERT_EQ(prep.exit_code, 0) << prep.err;
  const TrackOutcome direct = RunTrack(dir.path(), {"am.wav"});
  ASSERT_EQ(direct.exit_code, 0) << direct.err;
  const std::string figures = direct.out.substr(direct.out.find(':'), direct.out.size() - 6 - 1);
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--convert", "am.flac"},
                                              std::vector<std::string>{"am.flac"}}) {
    SCOPED_TRACE(args.front());
    const TrackOutcome converted = RunTrack(dir.path(), args);
    ASSERT_EQ(converted.exit_code, 0) << converted.err;
    EXPECT_EQ(converted.err, "zolvextrack: 1 recording done, 0 failed\n");
    EXPECT_EQ(converted.out, "am.flac" + figures + "; converted from FLAC, 48000 Hz, 2 channels\n");
    EXPECT_TRUE(dir.Read("am.flac.track.csv") == dir.Read("am.wav.track.csv"));
  }
  size_t kept = 0;
  const std::vector<CsvRow> rows = CsvRows(dir.Read("am.flac.track.csv"));
  for (size_t i = 1; i < rows.size(); ++i) {
    if (rows[i][kKeptColumn] != "1") continue;
    ++kept;
    EXPECT_EQ(rows[i][kTremorIndexColumn], "20") << "frame " << rows[i][0];
  }
  EXPECT_GT(kept, 10u);

  // --raw reads the FLAC bytes as samples, as the analysers do, and tells so.
  const TrackOutcome raw = RunTrack(dir.path(), {"--raw", "am.flac"});
  ASSERT_EQ(raw.exit_code, 0) << raw.err;
  EXPECT_EQ(raw.err.rfind("zolvextrack: am.flac: Note: this is a FLAC recording", 0), 0u) << raw.err;
  EXPECT_NE(raw.out.find("; Note: this is a FLAC recording"), std::string::npos) << raw.out;
  EXPECT_FALSE(dir.Read("am.flac.track.csv") == dir.Read("am.wav.track.csv"));
}

// A WAVE file of another rate is converted; the canonical one zolvexprep
// wrote is read from its first byte, --convert or not, to the same table.
TEST(TrackConvert, AWaveFileOfAnotherRateIsConvertedAndACanonicalOneReadAsItIs) {
  TempDirectory dir;
  ASSERT_TRUE(prep_test::WriteSound(dir / "fast.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1,
                                    AmTone(4.0, 22050)));
  std::filesystem::create_directory(dir / "prep");
  const test_support::CapturedOutcome prep =
      test_support::RunCaptured(ZOLVEXPREP_PATH, dir.path(), {"-o", "prep", "fast.wav"});
  ASSERT_EQ(prep.exit_code, 0) << prep.err;
  const TrackOutcome run = RunTrack(dir.path(), {"--summary", "all.csv", "fast.wav"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const TrackOutcome both = RunTrack(dir.path(), {"-o", "prep", "prep/fast.wav"});
  ASSERT_EQ(both.exit_code, 0) << both.err;
  EXPECT_TRUE(dir.Read("fast.wav.track.csv") == dir.Read("prep/fast.wav.track.csv"));
  EXPECT_NE(run.out.find("; converted from WAV, 22050 Hz, 1 channel\n"), std::string::npos) << run.out;
  EXPECT_EQ(both.out.find("; "), std::string::npos) << both.out;
  EXPECT_NE(dir.Read("all.csv").find(",\"converted from WAV, 22050 Hz, 1 channel\"\n"), std::string::npos);
}

TEST(TrackConvert, AFileThatCannotBeConvertedIsToldAndTheOthersGoOn) {
  TempDirectory dir;
  ASSERT_TRUE(prep_test::WriteSound(dir / "take.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 1,
                                    prep_test::Sine(44100 * 3, 1000, 44100, 0.5)));
  dir.Write("notes.txt", "no sound here\n");
  const TrackOutcome run = RunTrack(dir.path(), {"--convert", "notes.txt", "take.ogg"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(
      run.err,
      "zolvextrack: notes.txt: not a recording libsndfile can decode: Format not recognised.\n"
      "zolvextrack: 1 recording done, 1 failed\n");
  EXPECT_EQ(run.out.find("take.ogg: "), 0u) << run.out;
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"notes.txt", "take.ogg", "take.ogg.track.csv",
                                                "take.ogg.track.svg"}));
}

}  // namespace
}  // namespace track_test
