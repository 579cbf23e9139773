// zolvextrack's inputs and where their outputs go: standard input, and the
// FILEs' folders mirrored under the output folders.

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/analysis/test_signal.h"
#include "tests/platform/temp_directory.h"
#include "tests/recording/sound_files.h"
#include "tests/zolvex/recordings.h"
#include "tests/zolvextrack/file_names.h"
#include "tests/zolvextrack/track_process.h"

namespace track_test {
namespace {

using analyser_e2e::FramesBytes;

// zolvextrack ARGS < INPUT in `dir`, standard output and error into files there.
TrackOutcome RunWithInput(const TempDirectory& dir, const std::string& args, const std::string& input) {
  // The cd comes first, so `input` and the two captures are found in `dir`. `args` is left
  // unquoted for the shell to split into words, while the paths stand in single quotes and so must
  // not contain one.
  const std::string command = "cd '" + dir.path() + "' && '" + ZOLVEXTRACK_PATH + "' " + args + " < '" +
                              input + "' > run.out 2> run.err";
  // system() returns a wait status, not an exit code, so it has to be decoded; -1 means that the
  // shell did not exit normally.
  const int status = std::system(command.c_str());
  TrackOutcome outcome{dir.Read("run.out"), dir.Read("run.err"),
                       WIFEXITED(status) ? WEXITSTATUS(status) : -1};
  // Removed once read, so that `dir` keeps only the test's files and the program's outputs.
  std::filesystem::remove(dir / "run.out");
  std::filesystem::remove(dir / "run.err");
  return outcome;
}

TEST(TrackInputs, StandardInputIsAnalysedAsTheFileItHolds) {
  TempDirectory dir;
  for (const char* folder : {"file", "piped", "file/m", "piped/m"})
    std::filesystem::create_directory(dir / folder);
  // The 555 extra bytes keep the input from ending exactly on a frame.
  dir.Write("take.raw", analysis::NoiseBytes(FramesBytes(7) + 555, 4));
  const TrackOutcome file = RunTrack(dir.path(), {"-o", "file", "--marked", "file/m", "take.raw"});
  ASSERT_EQ(file.exit_code, 0) << file.err;
  const TrackOutcome piped =
      RunWithInput(dir, "-o piped --marked piped/m --summary piped/all.csv -", "take.raw");
  ASSERT_EQ(piped.exit_code, 0) << piped.err;
  EXPECT_EQ(piped.err, "zolvextrack: 1 recording done, 0 failed\n");
  // Only the name before the first colon may differ: "take.raw: ..." must read "stdin: ...".
  EXPECT_EQ(piped.out, "stdin" + file.out.substr(file.out.find(':')));
  EXPECT_EQ(FileNames(dir / "piped"),
            (std::set<std::string>{"all.csv", "m", "stdin.track.csv", "stdin.track.svg"}));
  // The table does not name its recording, so the two can be equal byte for byte.
  EXPECT_EQ(dir.Read("piped/stdin.track.csv"), dir.Read("file/take.raw.track.csv"));
  EXPECT_TRUE(dir.Read("piped/m/stdin.vsa") == dir.Read("file/m/take.vsa"));
  // The text searched for begins with a line end, so finding it at the first line end means that
  // the stdin row directly follows the header.
  EXPECT_EQ(dir.Read("piped/all.csv").find("\n\"stdin\",hw,"), dir.Read("piped/all.csv").find('\n'));

  // A recording in another format is recognised and converted from memory.
  ASSERT_TRUE(prep_test::WriteSound(dir / "tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 22050, 2,
                                    prep_test::Sine(22050 * 3, 440, 22050, 0.5)));
  // Writes into "piped" again, so the stdin outputs of the run above have to be replaced without a
  // complaint.
  const TrackOutcome flac = RunWithInput(dir, "-o piped -", "tone.flac");
  ASSERT_EQ(flac.exit_code, 0) << flac.err;
  EXPECT_EQ(flac.out.rfind("stdin: ", 0), 0u);
  EXPECT_NE(flac.out.find("; converted from FLAC, 22050 Hz, 2 channels\n"), std::string::npos) << flac.out;
}

TEST(TrackInputs, KeptFoldersGiveTwoTakesOfOneNameTheirOwnOutputs) {
  TempDirectory dir;
  for (const char* folder : {"spk1", "spk2", "out", "copies"})
    std::filesystem::create_directory(dir / folder);
  dir.Write("spk1/take1.wav", analysis::NoiseBytes(FramesBytes(2), 1));
  dir.Write("spk2/take1.wav", analysis::NoiseBytes(FramesBytes(3), 2));
  const std::string absolute = dir / "spk2/take1.wav";
  // The last three FILEs are one recording reached by a relative path, through "..", and by an
  // absolute path. Only the one with ".." is refused.
  const TrackOutcome run =
      RunTrack(dir.path(), {"--keep-folders", "-o", "out", "--marked", "copies", "spk1/take1.wav",
                            "spk2/take1.wav", "spk1/../spk2/take1.wav", absolute});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err,
            "zolvextrack: spk1/../spk2/take1.wav: a folder '..' would leave the output folder; skipped\n"
            "zolvextrack: 3 recordings done, 1 failed\n");
  // An absolute FILE is mirrored from its first folder on: for a path such as /tmp/x the substring
  // is "tmp", and the outputs go below out/tmp/x.
  EXPECT_EQ(FileNames(dir / "out"),
            (std::set<std::string>{"spk1", "spk2", dir.path().substr(1, dir.path().find('/', 1) - 1)}));
  const std::string mirrored = "out" + dir.path() + "/spk2/";
  EXPECT_EQ(dir.Read(mirrored + "take1.wav.track.csv"), dir.Read("out/spk2/take1.wav.track.csv"));
  // The takes have two and three frames, so equal tables would mean that one had replaced the
  // other.
  EXPECT_NE(dir.Read("out/spk1/take1.wav.track.csv"), dir.Read("out/spk2/take1.wav.track.csv"));
  EXPECT_EQ(FileNames(dir / "copies/spk1"), std::set<std::string>{"take1.vsa"});
  EXPECT_EQ(FileNames(dir / "copies/spk2"), std::set<std::string>{"take1.vsa"});

  // Without them the second take's outputs would be the first's.
  const TrackOutcome flat = RunTrack(dir.path(), {"-o", "out", "spk1/take1.wav", "spk2/take1.wav"});
  EXPECT_EQ(flat.exit_code, 1);
  EXPECT_EQ(flat.err,
            "zolvextrack: spk2/take1.wav: out/take1.wav.track.csv was already written for another FILE; "
            "skipped\nzolvextrack: 1 recording done, 1 failed\n");
}

}  // namespace
}  // namespace track_test
