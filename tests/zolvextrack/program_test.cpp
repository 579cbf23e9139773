// zolvextrack as a command: its line, its exit codes, its messages, and that
// no input is ever lost or changed.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/analysis/test_signal.h"
#include "tests/platform/temp_directory.h"
#include "tests/zolvextrack/file_names.h"
#include "tests/zolvextrack/track_process.h"

namespace track_test {
namespace {

// Compared byte for byte with what follows the message on standard error, so a change to the
// program's usage text has to be made here too.
constexpr char kTryHelp[] =
    "Usage: zolvextrack [-t THRESHOLD] [-a hw|sw] [-o DIR] [--marked DIR] [-j N]\n"
    "                   [--summary TABLE.csv] [--report DIR] [OPTION]... FILE...\n"
    "Try 'zolvextrack --help' for more information.\n";

// A std::string, so that the cases can join it to literals with +.
const std::string kForms = "give 1 to 99 followed by %, or 80 to 120 (tenths of a hertz)";

// One frame, so each run costs little.
std::string Recording(uint32_t seed) { return analysis::NoiseBytes(32768, seed); }

// Runs the program once per bad line and expects exit code 2, the one exact message followed by
// the usage hint, and nothing on standard output.
TEST(TrackProgram, BadCommandLinesExitWithTwoAndTouchNothing) {
  TempDirectory dir;
  dir.Write("a.wav", Recording(1));
  // A plain file and a folder serve as targets of the wrong kind; 'nowhere' is never created.
  dir.Write("file", "x");
  std::filesystem::create_directory(dir / "folder");
  // In most cases a.wav is a usable recording, so the refusal can come only from the rest of the
  // line. '8O%' holds a capital letter O, not a zero, and './a.wav' shows that an input is
  // recognised under another spelling.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"-x", "a.wav"}, "unknown option '-x'"},
      {{}, "no FILE given"},
      {{"-t", "80"}, "no FILE given"},
      {{"-t", "8O%", "a.wav"}, "threshold '8O%' is not a number; " + kForms},
      {{"-t", "130", "a.wav"}, "threshold '130' is out of range; " + kForms},
      {{"-a", "fpu", "a.wav"}, "arithmetic 'fpu' is neither hw nor sw"},
      {{"-o", "file", "a.wav"}, "output directory 'file' is not a directory"},
      {{"-o", "nowhere", "a.wav"}, "output directory 'nowhere' does not exist"},
      {{"a.wav", "-o"}, "option '-o' needs a value"},
      {{"--summary=", "a.wav"}, "the summary file name is empty"},
      {{"--summary", "folder", "a.wav"}, "summary 'folder' is a directory"},
      {{"--summary", "nowhere/all.csv", "a.wav"}, "summary directory 'nowhere' is not a directory"},
      {{"--summary", "file/all.csv", "a.wav"}, "summary directory 'file' is not a directory"},
      {{"--summary", "./a.wav", "a.wav"}, "summary './a.wav' would replace the input 'a.wav'"},
      {{"--report=", "a.wav"}, "the report folder is empty"},
      {{"--report", "nowhere/report", "a.wav"}, "report folder's parent 'nowhere' is not a directory"},
      {{"--report", "file", "a.wav"}, "report folder 'file' is a file"},
      {{"--marked", "nowhere", "a.wav"}, "output directory 'nowhere' does not exist"},
      {{"--marked=", "a.wav"}, "the marked-copy directory is empty"},
      {{"-j", "0", "a.wav"}, "jobs '0' is not a number from 1 to 4096"},
      {{"--jobs=two", "a.wav"}, "jobs 'two' is not a number from 1 to 4096"},
      {{"--convert", "--raw", "a.wav"}, "--convert and --raw exclude each other"},
      {{"-", "a.wav", "-"}, "standard input '-' is given more than once"},
      {{"-q", "--quiet=yes", "a.wav"}, "option '--quiet' takes no value"},
  };
  for (const auto& c : cases) {
    const TrackOutcome run = RunTrack(dir.path(), c.args);
    EXPECT_EQ(run.exit_code, 2) << c.message;
    EXPECT_EQ(run.err, "zolvextrack: " + c.message + "\n" + kTryHelp);
    EXPECT_EQ(run.out, "");
  }
  // All runs share one folder, so a file left behind by any of them shows up here.
  EXPECT_EQ(FileNames(dir.path()), (std::set<std::string>{"a.wav", "file", "folder"}));
  EXPECT_EQ(dir.Read("a.wav"), Recording(1));
}

TEST(TrackProgram, HelpAndVersionGoToStandardOutput) {
  TempDirectory dir;
  const TrackOutcome help = RunTrack(dir.path(), {"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_EQ(help.err, "");
  // Help opens with the same usage lines as an error, up to but without the 'Try' line. rfind with
  // position 0 can match only at the start, which makes it a test for a prefix.
  EXPECT_EQ(help.out.rfind(std::string(kTryHelp).substr(0, std::string(kTryHelp).find("Try")), 0), 0u);
  EXPECT_NE(help.out.find("      --summary=TABLE.csv "), std::string::npos);
  EXPECT_NE(help.out.find("(default: 80%)"), std::string::npos);
  EXPECT_NE(help.out.find("Exit status: 0 when every FILE was analysed, 1 when any FILE, the "
                          "summary\ntable or the report failed, 2 for a bad command line.\n"),
            std::string::npos);

  const TrackOutcome version = RunTrack(dir.path(), {"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out.rfind("zolvextrack ", 0), 0u);
  EXPECT_EQ(version.out.back(), '\n');
  // Neither option may write a file.
  EXPECT_EQ(FileNames(dir.path()), std::set<std::string>{});
}

TEST(TrackProgram, AFailedFileIsToldAndTheOthersGoOn) {
  TempDirectory dir;
  dir.Write("a.wav", Recording(1));
  dir.Write("b.wav", Recording(2));
  // A folder under the name of b's plot makes that write fail after b's table has been written. It
  // is the 'b.wav.track.svg' still listed at the end.
  std::filesystem::create_directories(dir / "out/b.wav.track.svg");
  std::filesystem::create_directory(dir / "folder");
  const TrackOutcome run =
      RunTrack(dir.path(), {"-o", "out", "missing.wav", "a.wav", "folder", "b.wav"});
  // One good recording does not bring the exit code back to 0, and the errors appear in the order
  // of the arguments.
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err,
            "zolvextrack: missing.wav: cannot open: No such file or directory\n"
            "zolvextrack: folder: cannot open: Not a regular file\n"
            "zolvextrack: b.wav: cannot write out/b.wav.track.svg: Is a directory\n"
            "zolvextrack: 1 recording done, 3 failed\n");
  // Only the finished recording gets a line on standard output, with 'frame' in the singular for a
  // count of one.
  EXPECT_EQ(run.out.rfind("a.wav: 1 frame, threshold ", 0), 0u) << run.out;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
  // No partial or temporary file is left; b's complete table may stay.
  EXPECT_EQ(FileNames(dir / "out"), (std::set<std::string>{"a.wav.track.csv", "a.wav.track.svg",
                                                           "b.wav.track.csv", "b.wav.track.svg"}));
}

TEST(TrackProgram, NoOutputReplacesAnInput) {
  TempDirectory dir;
  // The second input bears exactly the name that the table of 's' would get. The two contents
  // differ, so an overwrite would be noticed.
  const std::string s = Recording(3), table = Recording(4);
  dir.Write("s", s);
  dir.Write("s.track.csv", table);
  std::filesystem::create_directories(dir / "x");
  dir.Write("x/s", s);
  // 's' is refused although the file it would replace comes later on the line, so the check must
  // know all inputs before the first output is written. 'x/s' meets the same name because its
  // folder is not kept.
  const TrackOutcome run = RunTrack(dir.path(), {"s", "s.track.csv", "x/s"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err,
            "zolvextrack: s: ./s.track.csv would replace the input s.track.csv; skipped\n"
            "zolvextrack: x/s: ./s.track.csv would replace the input s.track.csv; skipped\n"
            "zolvextrack: 1 recording done, 2 failed\n");
  EXPECT_EQ(dir.Read("s"), s);
  EXPECT_EQ(dir.Read("s.track.csv"), table);
  // 's' is skipped as a whole: there is no 's.track.svg', though that name was free. The table
  // given as input is itself analysed and gets its own pair of outputs.
  EXPECT_EQ(FileNames(dir.path()),
            (std::set<std::string>{"s", "s.track.csv", "s.track.csv.track.csv",
                                   "s.track.csv.track.svg", "x"}));
}

TEST(TrackProgram, TwoInputsOfOneNameDoNotShareOutputs) {
  TempDirectory dir;
  for (const char* folder : {"p", "q", "out"}) std::filesystem::create_directory(dir / folder);
  dir.Write("p/take.wav", Recording(5));
  dir.Write("q/take.wav", Recording(6));
  // Both inputs lead to out/take.wav.track.csv; the first on the line gets it and the second is
  // skipped rather than overwriting it.
  const TrackOutcome run = RunTrack(dir.path(), {"-o", "out/", "p/take.wav", "q/take.wav"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err,
            "zolvextrack: q/take.wav: out/take.wav.track.csv was already written for another "
            "FILE; skipped\n"
            "zolvextrack: 1 recording done, 1 failed\n");
  // The outputs of the run before are still there and may be replaced: the rule concerns inputs of
  // one run only. Equal output also shows that the skipped file printed nothing on standard
  // output.
  const TrackOutcome alone = RunTrack(dir.path(), {"-o", "out", "p/take.wav"});
  EXPECT_EQ(alone.exit_code, 0);
  EXPECT_EQ(alone.out, run.out);
}

}  // namespace
}  // namespace track_test
