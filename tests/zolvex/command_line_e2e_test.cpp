// The start-up screen and every way the command line is judged, on both builds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/zolvex/analyser_run.h"
#include "tests/zolvex/build_cases.h"
#include "tests/zolvex/expected_console.h"
#include "tests/zolvex/recordings.h"

namespace analyser_e2e {
namespace {

// A folder with one short input, an output folder and a plain file.
void LayOut(const AnalyserFolder& folder) {
  folder.MakeDir("in");
  folder.MakeDir("out");
  // 1000 bytes are less than one 32768-byte frame and less than one kilobyte, which is why an
  // accepted run expects one progress text reading 12 of 0 K.
  folder.Write("in/a.wav", Silence(1000));
  // Stands where an output folder is expected, so a path that exists but is no folder can be tried
  // as OutputPath.
  folder.Write("plain", "not a folder");
}

struct Rejection {
  const char* label;
  std::vector<std::string> args;
  const char* message;
};

// The threshold rows step just outside the accepted ranges: 0% and 100% around 1 to 99%, 79 and
// 121 around 80 to 120. 12345678901 is refused as non-numeric although it is all digits, while
// 70000 and -5 count as numbers that are out of range.
const Rejection kRejections[] = {
    {"NoArguments", {}, "Incomplete Command Line."},
    {"TwoArguments", {"in/*.wav", "out"}, "Incomplete Command Line."},
    {"LonePercent", {"in/*.wav", "out", "%"}, "Non-numeric Threshold Value."},
    {"DoublePercent", {"in/*.wav", "out", "5%%"}, "Non-numeric Threshold Value."},
    {"Letters", {"in/*.wav", "out", "abc"}, "Non-numeric Threshold Value."},
    {"ElevenDigits", {"in/*.wav", "out", "12345678901"}, "Non-numeric Threshold Value."},
    {"DecimalPoint", {"in/*.wav", "out", "10.5"}, "Non-numeric Threshold Value."},
    {"ZeroPercent", {"in/*.wav", "out", "0%"}, "Invalid Threshold Value."},
    {"HundredPercent", {"in/*.wav", "out", "100%"}, "Invalid Threshold Value."},
    {"Below80", {"in/*.wav", "out", "79"}, "Invalid Threshold Value."},
    {"Above120", {"in/*.wav", "out", "121"}, "Invalid Threshold Value."},
    {"Negative", {"in/*.wav", "out", "-5"}, "Invalid Threshold Value."},
    {"Above16Bits", {"in/*.wav", "out", "70000"}, "Invalid Threshold Value."},
    {"NoMatch", {"in/*.none", "out", "100"}, "Can't Find Input Files."},
    {"DirectoryWithoutWildcard", {"in", "out", "100"}, "Can't Find Input Files."},
    {"BadDirectory", {"nodir/*.wav", "out", "100"}, "Can't Find Input Files."},
    {"MissingOutput", {"in/*.wav", "missing", "100"}, "Invalid Ouput Path."},
    {"OutputIsPlainFile", {"in/*.wav", "plain", "100"}, "Invalid Ouput Path."},
    // The checks run in order: the threshold first, then the inputs, then the output.
    {"ThresholdBeforeInputs", {"nodir/*", "missing", "abc"}, "Non-numeric Threshold Value."},
    {"InputsBeforeOutput", {"nodir/*", "missing", "100"}, "Can't Find Input Files."},
};

class CommandLineRejected : public ::testing::TestWithParam<OnBuild<Rejection>> {};

TEST_P(CommandLineRejected, ShowsTheScreenThenItsMessageAndTouchesNothing) {
  const Build* build = GetParam().build;
  const Rejection& rejection = GetParam().item;
  AnalyserFolder folder(*build);
  LayOut(folder);
  const RunOutcome run = folder.Run(rejection.args);
  // Compares the whole console, so a second message or a started batch would fail the case as much
  // as a wrong text would.
  EXPECT_EQ(run.console, StartUpScreen(*build, rejection.args) + FatalText(rejection.message));
  // A rejected command line still ends with exit code 0, as a finished batch does, so the code
  // does not tell the two apart.
  EXPECT_EQ(run.exit_code, 0);
  // LayOut makes no log, so one found here would have been created by the run: the arguments must
  // be judged before the log is.
  EXPECT_FALSE(folder.Exists("zolva-log.txt"));
  EXPECT_FALSE(folder.Exists("out/a.vsa"));
}

INSTANTIATE_TEST_SUITE_P(Table, CommandLineRejected,
                         ::testing::ValuesIn(OnBothBuilds(kRejections)), NameOfCase());

struct Acceptance {
  const char* label;
  std::vector<std::string> args;
  const char* out_path;   // as the result block shows it
  const char* threshold;  // the threshold line's value
};

// The input is silence, whose highest index is 0, so both percentages end at 8.0 Hz and the rows
// check how the percent is echoed. Absolute values are tenths of a hertz: 120 shows as 12.0 Hz,
// and $64 is hexadecimal for 100, hence 10.0 Hz.
const Acceptance kAcceptances[] = {
    {"OnePercent", {"in/*.wav", "out", "1%"}, "out/a.vsa", "8.0 Hz = 1%"},
    {"NinetyNinePercent", {"in/*.wav", "out", "99%"}, "out/a.vsa", "8.0 Hz = 99%"},
    {"Absolute80", {"in/*.wav", "out", "80"}, "out/a.vsa", "8.0 Hz"},
    {"Absolute120", {"in/*.wav", "out", "120"}, "out/a.vsa", "12.0 Hz"},
    {"Hexadecimal", {"in/*.wav", "out", "$64"}, "out/a.vsa", "10.0 Hz"},
    {"OneTrailingSeparator", {"in/*.wav", "out/", "100"}, "out/a.vsa", "10.0 Hz"},
    // Two keep one and add one.
    {"TwoTrailingSeparators", {"in/*.wav", "out//", "100"}, "out//a.vsa", "10.0 Hz"},
    {"SingleFileNoWildcard", {"in/a.wav", "out", "100"}, "out/a.vsa", "10.0 Hz"},
};

class CommandLineAccepted : public ::testing::TestWithParam<OnBuild<Acceptance>> {};

TEST_P(CommandLineAccepted, RunsTheBatch) {
  const Build* build = GetParam().build;
  const Acceptance& acceptance = GetParam().item;
  AnalyserFolder folder(*build);
  LayOut(folder);
  const RunOutcome run = folder.Run(acceptance.args);
  const Figures silence{acceptance.threshold, "8.0 Hz", "8.0 Hz", "8.0 Hz"};
  EXPECT_EQ(run.console, StartUpScreen(*build, acceptance.args) + kWorkingLines +
                             AnalysingLines("a.wav") + ProgressTexts(1, 0) +
                             ResultBlock(acceptance.out_path, silence) + CountLines(1));
  EXPECT_EQ(run.exit_code, 0);
  // The copy has the input's length of 1000 bytes. One path serves all rows, since the system
  // reads out//a.vsa as out/a.vsa.
  EXPECT_EQ(folder.Read("out/a.vsa").size(), 1000u);
}

INSTANTIATE_TEST_SUITE_P(Table, CommandLineAccepted,
                         ::testing::ValuesIn(OnBothBuilds(kAcceptances)), NameOfCase());

}  // namespace
}  // namespace analyser_e2e
