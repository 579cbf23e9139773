// The real zolvexprep over batches of files: its summary lines, its
// messages for every kind of bad input and refused name, a disk that fills,
// and its command line.

#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/hardening/small_disk.h"
#include "tests/platform/temp_directory.h"
#include "tests/support/captured_run.h"
#include "tests/recording/sound_files.h"

namespace prep_test {
namespace {

using test_support::CapturedOutcome;

constexpr int kFlac24 = SF_FORMAT_FLAC | SF_FORMAT_PCM_24;

// as_nobody runs the program as the user nobody, for tests that depend on file permissions being
// enforced.
CapturedOutcome RunPrep(const TempDirectory& dir, const std::vector<std::string>& args,
                        bool as_nobody = false) {
  return test_support::RunCaptured(ZOLVEXPREP_PATH, dir.path(), args, as_nobody);
}

// The sine is one channel's samples, so `seconds` is the length of the recording whatever its
// channel count.
bool WriteTone(const std::string& path, int format, int rate, int channels, double seconds) {
  return WriteSound(path, format, rate, channels, Sine(size_t(rate * seconds), 440, rate, 0.5));
}

std::string FirstHalf(const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }

TEST(PrepProgram, SummaryLineForEachFileAndOnlyTheOutputsWritten) {
  TempDirectory dir;
  std::filesystem::create_directories(dir / "in");
  std::filesystem::create_directories(dir / "out");
  ASSERT_TRUE(WriteTone(dir / "in/take.flac", kFlac24, 48000, 2, 2.0));
  ASSERT_TRUE(WriteTone(dir / "in/short.aiff", SF_FORMAT_AIFF | SF_FORMAT_FLOAT, 11025, 1, 0.5));
  const CapturedOutcome run = RunPrep(dir, {"-o", "out", "in/take.flac", "in/short.aiff"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "in/take.flac -> out/take.wav: FLAC Signed 24 bit PCM, 48000 Hz, 2 channels, 2.000 s, "
            "0 samples clipped\n"
            "in/short.aiff -> out/short.wav: AIFF 32 bit float, 11025 Hz, 1 channel, 0.500 s, "
            "0 samples clipped\n");
  EXPECT_EQ(FileNamesIn(dir / "out"), (std::set<std::string>{"take.wav", "short.wav"}));
  // A 44-byte header, then 2 bytes for each sample: 2 s at 48000 Hz in two channels become one
  // channel at 11025 Hz, which is 22050 samples.
  EXPECT_EQ(std::filesystem::file_size(dir / "out/take.wav"), 44u + 2 * 22050);
}

struct BadInput {
  const char* name;
  const char* reason;  // the start of what is said after the name
};

TEST(PrepProgram, EveryBadInputToldWithItsReasonAndTheOthersStillDone) {
  // Root may read a file whatever its mode, so only a run as an ordinary user can show "Permission
  // denied".
  if (!test_support::NobodyCanRun(ZOLVEXPREP_PATH))
    GTEST_SKIP() << "the user nobody cannot reach " << ZOLVEXPREP_PATH << ", so file permissions cannot be shown";
  TempDirectory dir;
  std::filesystem::create_directories(dir / "out");
  ASSERT_TRUE(WriteTone(dir / "good.flac", kFlac24, 48000, 2, 1.0));
  ASSERT_TRUE(WriteTone(dir / "whole.flac", kFlac24, 48000, 2, 3.0));
  ASSERT_TRUE(
      WriteTone(dir / "whole.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2, 3.0));
  ASSERT_TRUE(WriteSound(dir / "empty.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 2, {}));
  dir.Write("cut.flac", FirstHalf(dir.Read("whole.flac")));
  dir.Write("short.mp3", FirstHalf(dir.Read("whole.mp3")));
  dir.Write("notes.txt", "These are not sounds.\n");
  // A good recording under its name, so nothing but the mode set on the next line can make it
  // fail.
  dir.Write("secret.wav", dir.Read("good.flac"));
  ::chmod((dir / "secret.wav").c_str(), 0);
  std::filesystem::create_directories(dir / "folder.wav");
  // The folder belongs to the user running the test, so nobody has to be let in to read the inputs
  // and to write in out.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
  std::filesystem::permissions(dir / "out", std::filesystem::perms::all);

  const BadInput bad[] = {
      {"notes.txt", "not a recording libsndfile can decode: Format not recognised."},
      {"cut.flac", "cut short: it ends after "},
      {"short.mp3", "cut short: it ends after "},
      {"empty.wav", "holds no samples"},
      {"folder.wav", "cannot open: Not a regular file"},
      {"secret.wav", "cannot open: Permission denied"},
      {"missing.ogg", "cannot open: No such file or directory"},
  };
  std::vector<std::string> args{"-o", "out"};
  for (const BadInput& b : bad) args.push_back(b.name);
  // Last, so that its output proves that none of the failures before it ended the run.
  args.push_back("good.flac");
  const CapturedOutcome run = RunPrep(dir, args, /*as_nobody=*/true);
  EXPECT_EQ(run.exit_code, 1);
  for (const BadInput& b : bad) {
    EXPECT_NE(run.err.find(std::string("zolvexprep: ") + b.name + ": " + b.reason),
              std::string::npos)
        << b.name << " in:\n"
        << run.err;
  }
  // The newline before the name requires an earlier line on standard output, which can come only
  // from a cut file: those get a summary as well as their message.
  EXPECT_NE(run.out.find("\ngood.flac -> out/good.wav: "), std::string::npos) << run.out;
  // Nothing partial, nothing hidden: the good file, and the cut ones for
  // what they hold.
  EXPECT_EQ(FileNamesIn(dir / "out"), (std::set<std::string>{"cut.wav", "good.wav", "short.wav"}));
}

TEST(PrepProgram, NoOutputReplacesAnInputOrAnEarlierOutput) {
  TempDirectory dir;
  std::filesystem::create_directories(dir / "a");
  std::filesystem::create_directories(dir / "b");
  ASSERT_TRUE(WriteTone(dir / "a/take.flac", kFlac24, 48000, 1, 0.5));
  ASSERT_TRUE(WriteTone(dir / "b/take.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 1, 0.5));
  ASSERT_TRUE(WriteTone(dir / "here.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 11025, 1, 0.5));
  const std::string here = dir.Read("here.wav");
  // An output left from before, neither an input nor written by this run, so it may be replaced.
  dir.Write("take.wav", "an older output");

  // Without -o the outputs go to the working folder. Both takes map to ./take.wav, where the first
  // given wins, and here.wav maps to itself.
  const CapturedOutcome run = RunPrep(dir, {"a/take.flac", "b/take.ogg", "here.wav"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err,
            "zolvexprep: b/take.ogg: ./take.wav was already written for another FILE; skipped\n"
            "zolvexprep: here.wav: ./here.wav would replace the input here.wav; skipped\n");
  EXPECT_EQ(run.out.find("a/take.flac -> ./take.wav: "), 0u) << run.out;
  // 0.5 s at 11025 Hz is 5512.5 samples, rounded up to 5513. The size also shows that the older
  // text is gone.
  EXPECT_EQ(dir.Read("take.wav").size(), 44u + 2 * 5513);
  EXPECT_TRUE(dir.Read("here.wav") == here);
  // The skipped files leave nothing extra in the folder, such as a temporary file.
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"a", "b", "here.wav", "take.wav"}));
}

TEST(PrepProgram, AFullDiskLosesOneOutputWholeAndTheNextFileIsStillDone) {
  TempDirectory dir;
  ASSERT_TRUE(WriteTone(dir / "big.flac", kFlac24, 48000, 2, 10.0));   // 220 kB out
  ASSERT_TRUE(WriteTone(dir / "small.flac", kFlac24, 48000, 2, 1.0));  // 22 kB out
  // 64 KiB lies between the two outputs: the big one needs 44 + 2 * 110250 = 220544 bytes, the
  // small one 44 + 2 * 11025 = 22094.
  hardening::SmallDisk disk(dir / "out", 64 * 1024);
  if (!disk.Problem().empty()) GTEST_SKIP() << disk.Problem();
  // One job makes the order certain: the big file fills the disk first, and the small one fits
  // only if the space taken by the failed output has been given back.
  const CapturedOutcome run = RunPrep(dir, {"-j", "1", "-o", "out", "big.flac", "small.flac"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "zolvexprep: big.flac: cannot write out/big.wav: No space left on device\n");
  EXPECT_EQ(run.out.find("small.flac -> out/small.wav: "), 0u) << run.out;
  EXPECT_EQ(FileNamesIn(dir / "out"), std::set<std::string>{"small.wav"});
}

// out_start is compared as a prefix, so an empty one accepts whatever is on standard output.
// err_first_line must match the whole first line, so an empty one means that no message was
// printed.
struct UsageCase {
  std::vector<std::string> args;
  int exit_code;
  std::string out_start;
  std::string err_first_line;
};

TEST(PrepProgram, CommandLine) {
  TempDirectory dir;
  ASSERT_TRUE(WriteTone(dir / "a.flac", kFlac24, 48000, 1, 0.1));
  // Exit code 2 is for a command line that is wrong in itself, 1 for a file that cannot be done:
  // "-c 2" is valid, but a.flac has a single channel. --version works even after a FILE, and "--"
  // ends the options.
  const UsageCase cases[] = {
      {{}, 2, "", "zolvexprep: no FILE given"},
      {{"-c", "0", "a.flac"},
       2,
       "",
       "zolvexprep: channel '0' is neither mix nor a channel number from 1"},
      {{"--channel=left", "a.flac"},
       2,
       "",
       "zolvexprep: channel 'left' is neither mix nor a channel number from 1"},
      {{"--dither=yes", "a.flac"}, 2, "", "zolvexprep: option '--dither' takes no value"},
      {{"-o"}, 2, "", "zolvexprep: option '-o' needs a value"},
      {{"-o", "nowhere", "a.flac"},
       2,
       "",
       "zolvexprep: output directory 'nowhere' does not exist"},
      {{"-x", "a.flac"}, 2, "", "zolvexprep: unknown option '-x'"},
      {{"-c", "2", "a.flac"}, 1, "", "zolvexprep: a.flac: has 1 channel, so no channel 2"},
      {{"--help"}, 0, "Usage: zolvexprep [-o DIR] [-O NAME] [--channel N|mix] [--dither] [-j N]\n", ""},
      {{"a.flac", "--version"}, 0, "zolvexprep " VSA_VERSION "\n", ""},
      {{"-c1", "-d", "--", "a.flac"}, 0, "a.flac -> ./a.wav: ", ""},
  };
  for (const UsageCase& c : cases) {
    const CapturedOutcome run = RunPrep(dir, c.args);
    const std::string what = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(run.exit_code, c.exit_code) << what;
    EXPECT_EQ(run.out.substr(0, c.out_start.size()), c.out_start) << what;
    // With no newline in the text, find gives npos and substr then takes all of it, so empty
    // output compares equal to "".
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.err_first_line) << what;
  }
}

}  // namespace
}  // namespace prep_test
