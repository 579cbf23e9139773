/*
 * Passes argument lists to ParseTrackCommandLine and checks the command, the options and, for a
 * refused line, the exact error text. The lists start with the first argument, without a program
 * name. Accepted spellings are tested first, then the arguments that end parsing early, then the
 * refused lines.
 */
#include "zolvextrack/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zolvextrack {
namespace {

using Args = std::vector<std::string>;

// The common ending of the threshold errors, whether the text is no number or out of range.
const std::string kForms = "give 1 to 99 followed by %, or 80 to 120 (tenths of a hertz)";

TEST(TrackCommandLine, DefaultsAreEightyPercentHardwareHere) {
  const ParsedTrackCommandLine parsed = ParseTrackCommandLine({"a.wav"});
  ASSERT_EQ(parsed.command, TrackCommand::kRun);
  EXPECT_TRUE(parsed.options.threshold.percent_mode);
  EXPECT_EQ(parsed.options.threshold.percent, 80);
  EXPECT_EQ(parsed.options.arithmetic, tables::TrackArithmetic::kHardware);
  EXPECT_EQ(parsed.options.output_dir, ".");
  EXPECT_EQ(parsed.options.files, Args{"a.wav"});
}

TEST(TrackCommandLine, OptionsInEveryForm) {
  // Values may follow as the next argument, directly after a short option or after "=". Options
  // may also stand between files, the last of a repeated option wins, and everything after "--" is
  // a file, even "-t".
  const struct {
    Args args;
    bool percent_mode;
    // An index counts tenths of a hertz from 80, so "100" gives 20 and "120" gives 40.
    uint16_t value;  // the percentage, or the index
    tables::TrackArithmetic arithmetic;
    std::string output_dir;
    Args files;
  } cases[] = {
      {{"-t", "100", "a"}, false, 20, tables::TrackArithmetic::kHardware, ".", {"a"}},
      {{"-t95%", "-asw", "-oout", "a"}, true, 95, tables::TrackArithmetic::kSoftware, "out", {"a"}},
      {{"--threshold=120", "--arithmetic", "sw", "--output=o/", "a", "b"},
       false,
       40,
       tables::TrackArithmetic::kSoftware,
       "o/",
       {"a", "b"}},
      {{"a", "-t", "1%", "b", "--output", "x"},
       true,
       1,
       tables::TrackArithmetic::kHardware,
       "x",
       {"a", "b"}},
      {{"-a", "sw", "-a", "hw", "--", "-t", "-"},
       true,
       80,
       tables::TrackArithmetic::kHardware,
       ".",
       {"-t", "-"}},
  };
  for (const auto& c : cases) {
    const ParsedTrackCommandLine parsed = ParseTrackCommandLine(c.args);
    ASSERT_EQ(parsed.command, TrackCommand::kRun) << parsed.error;
    const analysis::Threshold& t = parsed.options.threshold;
    EXPECT_EQ(t.percent_mode, c.percent_mode);
    // Compares just the member that the mode puts to use.
    EXPECT_EQ(c.percent_mode ? t.percent : t.index, c.value);
    EXPECT_EQ(parsed.options.arithmetic, c.arithmetic);
    EXPECT_EQ(parsed.options.output_dir, c.output_dir);
    EXPECT_EQ(parsed.options.files, c.files);
  }
}

TEST(TrackCommandLine, TheRunsOwnOptions) {
  const ParsedTrackCommandLine none = ParseTrackCommandLine({"a"});
  // Zero stands for no -j at all, since the option itself accepts 1 to 4096.
  EXPECT_EQ(none.options.jobs, 0u);
  EXPECT_EQ(none.options.marked_dir, "");
  EXPECT_EQ(none.options.format, TableFormat::kCsv);
  EXPECT_FALSE(none.options.keep_folders || none.options.quiet || none.options.raw || none.options.convert);

  // After "--" the "-q" is a file name, so quiet must come from the earlier one.
  const ParsedTrackCommandLine all = ParseTrackCommandLine(
      {"-j", "15", "--marked=m", "--format", "json", "--keep-folders", "-q", "--raw", "--", "-", "-q"});
  ASSERT_EQ(all.command, TrackCommand::kRun) << all.error;
  EXPECT_EQ(all.options.jobs, 15u);
  EXPECT_EQ(all.options.marked_dir, "m");
  EXPECT_EQ(all.options.format, TableFormat::kJson);
  EXPECT_TRUE(all.options.keep_folders && all.options.quiet && all.options.raw);
  EXPECT_EQ(all.options.files, (Args{"-", "-q"}));
  // Both ends of the accepted range; 4097 is among the refused values below.
  EXPECT_EQ(ParseTrackCommandLine({"--jobs=4096", "a"}).options.jobs, 4096u);
  EXPECT_EQ(ParseTrackCommandLine({"-j1", "a"}).options.jobs, 1u);
}

TEST(TrackCommandLine, HelpAndVersionEndTheLine) {
  EXPECT_EQ(ParseTrackCommandLine({"--help"}).command, TrackCommand::kHelp);
  // Parsing stops at -h, so the unknown option after it is not reported. Help also needs no FILE.
  EXPECT_EQ(ParseTrackCommandLine({"a", "-h", "--bogus"}).command, TrackCommand::kHelp);
  EXPECT_EQ(ParseTrackCommandLine({"--version"}).command, TrackCommand::kVersion);
}

TEST(TrackCommandLine, BadLinesSayWhatIsWrong) {
  // Long options cannot be shortened, and the error names the option without its value. A
  // threshold takes whole numbers, so "12.5" counts as no number, while "79" and "100%" lie just
  // outside their ranges. The escape byte comes back as "?", which keeps an argument from sending
  // control sequences to the terminal. After -j, "-1" is taken as the value and not as an option.
  // A "-" after "--" still means standard input, so the last line names it twice.
  const struct {
    Args args;
    std::string error;
  } cases[] = {
      {{}, "no FILE given"},
      {{"-t", "90%"}, "no FILE given"},
      {{"-x", "a"}, "unknown option '-x'"},
      {{"--thresh=80%", "a"}, "unknown option '--thresh'"},
      {{"a", "-t"}, "option '-t' needs a value"},
      {{"a", "--output"}, "option '--output' needs a value"},
      {{"--help=yes"}, "option '--help' takes no value"},
      {{"-t", "12.5", "a"}, "threshold '12.5' is not a number; " + kForms},
      {{"-t", "%", "a"}, "threshold '%' is not a number; " + kForms},
      {{"-t", "100%", "a"}, "threshold '100%' is out of range; " + kForms},
      {{"-t", "79", "a"}, "threshold '79' is out of range; " + kForms},
      {{"-a", "x87", "a"}, "arithmetic 'x87' is neither hw nor sw"},
      {{"-o", "", "a"}, "the output directory is empty"},
      {{"-t", "8\x1b[2J", "a"}, "threshold '8?[2J' is not a number; " + kForms},
      {{"-j", "4097", "a"}, "jobs '4097' is not a number from 1 to 4096"},
      {{"-j", "-1", "a"}, "jobs '-1' is not a number from 1 to 4096"},
      {{"--format=xml", "a"}, "format 'xml' is neither csv nor json"},
      {{"--convert", "--raw", "a"}, "--convert and --raw exclude each other"},
      {{"-", "--", "-"}, "standard input '-' is given more than once"},
  };
  for (const auto& c : cases) {
    const ParsedTrackCommandLine parsed = ParseTrackCommandLine(c.args);
    // EXPECT instead of ASSERT lets the remaining lines run after a mismatch.
    EXPECT_EQ(parsed.command, TrackCommand::kBadUsage) << c.error;
    EXPECT_EQ(parsed.error, c.error);
  }
}

}  // namespace
}  // namespace zolvextrack
