// The real program, run in temporary directories.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "kalimbo/tone_file.h"
#include "program_run.h"
#include "scratch_dir.h"

namespace kalimbo {
namespace {

const std::string kProgram = KALIMBO_PATH;

const std::string kStartScreen =
    "      Kalimbo:  A Voice Stress Analysis lie detector tester.\r\n"
    "\r\n"
    "This program writes a series of audio files with frequencies\r\n"
    "in them that will trigger or not trigger a VSA device. See\r\n"
    "kalimbo.txt for details.\r\n"
    "\r\n"
    "Format:  kalimbo OutputPath StartFreq(1 - 5500 Hz) EndFreq(1 - 5500)\r\n"
    "\r\n"
    "       StartFreq must be less than or equal to EndFreq.\r\n"
    "\r\n"
    "Example: kalimbo c:\\vsa\\out 4 16\r\n"
    "\r\n"
    "\r\n"
    "\r\n";
const std::string kWorking =
    "Working... Press ESC to abort. -It may take a few seconds to exit.\r\n\r\n";

// A step is half a hertz: step 9 prints " 4.5000000000E+00 Hz...". A first step above the last
// gives no lines.
std::string ProgressLines(int first_step, int last_step) {
  std::string lines;
  char line[64];
  for (int step = first_step; step <= last_step; ++step) {
    std::snprintf(line, sizeof line, " %.10E Hz...\r\n", step / 2.0);
    lines += line;
  }
  return lines;
}

// filename() drops whatever ToneFileName puts before the name for an empty folder, leaving bare
// names to compare with a directory listing.
std::set<std::string> FileNames(int first_step, int last_step) {
  std::set<std::string> names;
  for (int step = first_step; step <= last_step; ++step)
    names.insert(std::filesystem::path(ToneFileName("", step)).filename().string());
  return names;
}

// The table also fixes the order of the checks: the argument count comes before the path, the path
// before the frequencies, and StartFreq before EndFreq.
TEST(KalimboCommandLine, EveryFailureMessageAndNoFileWritten) {
  ScratchDir dir;
  ScratchDir elsewhere;
  const std::string plain = elsewhere / "plain.txt";
  WriteBytes(plain, "not a directory");
  const std::string d = dir.path();
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // "$10" is read as hexadecimal 16, which is why it exceeds 15; in decimal it would pass as 10.
  // With "abc" and "xyz" both are bad, and StartFreq is the one reported.
  std::vector<Case> cases = {
      {{}, "Incomplete Command Line."},
      {{d + "/missing", "4"}, "Incomplete Command Line."},
      {{d + "/missing", "4", "16"}, "Invalid Ouput Path."},
      {{plain, "4", "16"}, "Invalid Ouput Path."},
      {{plain + "/", "4", "16"}, "Invalid Ouput Path."},
      {{d, "16", "4"}, "Invalid command line: StartFreq > EndFreq."},
      {{d, "$10", "15"}, "Invalid command line: StartFreq > EndFreq."},
      {{d, "+7", "6"}, "Invalid command line: StartFreq > EndFreq."},
      {{d, "abc", "xyz"}, "Invalid StartFreq."},
  };
  // Both ends of the range are probed: 0 and 5500 are refused, while the sweep of 5499 further
  // down is accepted. The last value does not fit in 32 bits.
  for (const char* bad : {"0", "5500", "-3", "70000", "abc", "", "4.5", "$", "99999999999"}) {
    cases.push_back({{d, bad, "16"}, "Invalid StartFreq."});
    // An empty EndFreq counts as a missing argument, though an empty StartFreq is reported as
    // invalid. The fourth argument changes neither message.
    cases.push_back({{d, "4", bad, "extra"}, bad[0] ? "Invalid EndFreq." : "Incomplete Command Line."});
  }
  // All programs are started before any is finished, so their waits overlap. A growing vector
  // copies its runs, which is harmless because a ProgramRun has no destructor that closes its
  // pipe; Finish must then be called once for each.
  std::vector<ProgramRun> runs;
  for (const Case& c : cases) runs.emplace_back(kProgram, c.args);
  for (size_t i = 0; i < cases.size(); ++i) {
    std::vector<std::string> echoed = cases[i].args;
    // The program echoes exactly three arguments: missing ones become empty strings, and "extra"
    // is cut off.
    echoed.resize(3);
    const std::string expected = kStartScreen + cases[i].message + "\r\n\r\nYou typed: " + kProgram +
                                 " " + echoed[0] + " " + echoed[1] + " " + echoed[2] +
                                 "\r\n\r\nPress any key to exit program...\r\n";
    const ProgramResult result = runs[i].Finish();
    SCOPED_TRACE(cases[i].message + " for: " + echoed[0] + " " + echoed[1] + " " + echoed[2]);
    EXPECT_EQ(result.output, expected);
    EXPECT_EQ(result.exit_code, 0);
  }
  // No refused command line may leave a file, neither in the valid folder nor beside the plain
  // file.
  EXPECT_TRUE(dir.Names().empty());
  EXPECT_EQ(elsewhere.Names(), std::set<std::string>{"plain.txt"});
}

TEST(KalimboCommandLine, NoArgumentsEchoTheProgramAndThreeBlanks) {
  const ProgramResult result = ProgramRun(kProgram, {}).Finish();
  // The three spaces are the separators in front of three empty arguments.
  EXPECT_NE(result.output.find("\r\nYou typed: " + kProgram + "   \r\n"), std::string::npos);
}

class KalimboSweep : public ::testing::Test {
 protected:
  ProgramResult Run(const std::vector<std::string>& args, const std::string& input = "") {
    // Finish reads until the program closes its output and then reaps it, so the files are
    // complete when this returns.
    return ProgramRun(kProgram, args, input).Finish();
  }
  ScratchDir dir_;
};

TEST_F(KalimboSweep, FourToSixteenHertz) {
  const ProgramResult result = Run({dir_.path(), "4", "16"});
  // 4 to 16 Hz is steps 8 to 32, 25 files in all.
  EXPECT_EQ(result.output, kStartScreen + kWorking + ProgressLines(8, 32));
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(dir_.Names(), FileNames(8, 32));
  EXPECT_TRUE(dir_.Names().count("hz4_5.wav"));

  // The header block is 76 bytes: 44, then 32 bytes that hold 16 two-byte samples of lead-in. The
  // computed tone starts at byte 76.
  const tone::ToneHeader header = tone::FillToneHeader();
  const std::string head(header.begin(), header.end());
  for (const std::string& name : dir_.Names()) {
    SCOPED_TRACE(name);
    const std::string bytes = FileBytes(dir_ / name);
    // An assertion, not an expectation: the substr calls below need the bytes to be there.
    ASSERT_EQ(bytes.size(), 44176u);
    EXPECT_EQ(bytes.substr(0, 76), head);
    // Little-endian 0x0440; each file's first computed sample has this value, whatever its
    // frequency.
    EXPECT_EQ(bytes.substr(76, 2), std::string("\x40\x04"));  // 1088
  }
  // At 10 Hz the tone's first 16 samples are LeadIn again.
  const std::string ten = FileBytes(dir_ / "hz10.wav");
  EXPECT_EQ(ten.substr(76, 32), head.substr(44, 32));
}

TEST_F(KalimboSweep, TrailingSeparatorsOnThePath) {
  ScratchDir plain_run;
  Run({plain_run.path(), "4", "5"});
  // One trailing separator is dropped, so names and contents match a run given the bare path.
  EXPECT_EQ(Run({dir_.path() + "/", "4", "5"}).output,
            kStartScreen + kWorking + ProgressLines(8, 10));
  EXPECT_EQ(dir_.Names(), plain_run.Names());
  for (const std::string& name : dir_.Names())
    EXPECT_EQ(FileBytes(dir_ / name), FileBytes(plain_run / name)) << name;

  // Of two trailing separators one stays: the names then hold "//hz", which
  // the message of a file that cannot be created shows.
  ScratchDir twice;
  // A directory under the name of step 9 makes just that file impossible to create, which brings
  // the full path into the output.
  std::filesystem::create_directory(twice / "hz4_5.wav");
  const ProgramResult result = Run({twice.path() + "//", "4", "5"});
  // The message comes right after the failing step's own progress line, and step 10 still follows.
  EXPECT_EQ(result.output, kStartScreen + kWorking + ProgressLines(8, 9) + "Can't write " +
                               twice.path() + "//hz4_5.wav: Is a directory\r\n" +
                               ProgressLines(10, 10));
  // The blocking directory is listed too, so the names look like those of a full sweep.
  EXPECT_EQ(twice.Names(), FileNames(8, 10));
  EXPECT_TRUE(std::filesystem::is_directory(twice / "hz4_5.wav"));
}

// A file that cannot be written is told with its name, control characters
// shown as '?', and the sweep goes on.
TEST_F(KalimboSweep, UnwritableFileIsToldAndTheSweepGoesOn) {
  const std::string odd = dir_ / "tab\there";
  // This creates the output folder as well as the directory that blocks step 8.
  std::filesystem::create_directories(odd + "/hz4.wav");
  const ProgramResult result = Run({odd, "4", "5"});
  EXPECT_EQ(result.output, kStartScreen + kWorking + ProgressLines(8, 8) + "Can't write " +
                               dir_.path() + "/tab?here/hz4.wav: Is a directory\r\n" +
                               ProgressLines(9, 10));
  // Only the message replaces the tab; the file itself lands in the folder with the real name.
  EXPECT_TRUE(std::filesystem::is_regular_file(odd + "/hz5.wav"));
}

TEST_F(KalimboSweep, OneStepWhenStartEqualsEnd) {
  // 5499 is the highest frequency accepted, and an equal start and end still makes one step,
  // 10998.
  const ProgramResult result = Run({dir_.path(), "5499", "5499"});
  EXPECT_EQ(result.output, kStartScreen + kWorking + " 5.4990000000E+03 Hz...\r\n");
  EXPECT_EQ(dir_.Names(), std::set<std::string>{"hz5499.wav"});
}

TEST_F(KalimboSweep, ExistingFileIsReplaced) {
  // The old file is longer than the 44176 bytes of a tone file, so any tail left from it would
  // show in the comparison.
  WriteBytes(dir_ / "hz7.wav", std::string(100000, 'x'));
  Run({dir_.path(), "7", "7"});
  tone::ToneSamples samples;
  // 7 Hz is step 14.
  tone::SynthesiseTone(14, samples);
  ScratchDir expected;
  ASSERT_TRUE(WriteToneFile(expected / "hz7.wav", tone::FillToneHeader(), samples).ok);
  EXPECT_EQ(FileBytes(dir_ / "hz7.wav"), FileBytes(expected / "hz7.wav"));
}

// Files written while workers synthesise ahead equal those of synthesising
// and writing one step after the other.
TEST_F(KalimboSweep, ParallelSweepWritesWhatOneByOneWrites) {
  Run({dir_.path(), "1000", "1004"});
  ScratchDir one_by_one;
  const tone::ToneHeader header = tone::FillToneHeader();
  tone::ToneSamples samples;
  // 1000 to 1004 Hz is steps 2000 to 2008, nine files, with one sample buffer refilled for each.
  for (uint16_t step = 2000; step <= 2008; ++step) {
    tone::SynthesiseTone(step, samples);
    ASSERT_TRUE(WriteToneFile(ToneFileName(one_by_one.path(), step), header, samples).ok);
  }
  // Stops here on differing names, since the loop below opens each name in both folders.
  ASSERT_EQ(dir_.Names(), one_by_one.Names());
  for (const std::string& name : dir_.Names())
    EXPECT_EQ(FileBytes(dir_ / name), FileBytes(one_by_one / name)) << name;
}

// Each poll takes one byte of a piped input: ESC as the k-th byte aborts
// after the k-th step, which keeps its file.
TEST_F(KalimboSweep, EscapeAfterTheKthStepKeepsKFiles) {
  for (int k : {1, 3}) {
    SCOPED_TRACE(k);
    // A fresh folder per round, so files of k = 1 are not counted for k = 3.
    ScratchDir dir;
    const ProgramResult result =
        ProgramRun(kProgram, {dir.path(), "4", "16"}, std::string(k - 1, 'x') + "\x1b").Finish();
    // For k = 3 the input is two x's and ESC: steps 8, 9 and 10 are printed and written, then the
    // halt message ends the output.
    EXPECT_EQ(result.output, kStartScreen + kWorking + ProgressLines(8, 7 + k) +
                                 "\r\n\r\nProgram halted by user.\r\n\r\n");
    // An abort by the user still exits with 0.
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(dir.Names(), FileNames(8, 7 + k));
  }
}

}  // namespace
}  // namespace kalimbo
