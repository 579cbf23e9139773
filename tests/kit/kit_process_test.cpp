// The kit's ways out, watched from outside: exact console bytes, exit codes,
// and what AbortRelease did. Standard output is a pipe here, so beeps write
// nothing and only their delays remain.

#include <gtest/gtest.h>

#include <regex>
#include <ostream>
#include <string>

#include "driver_process.h"

namespace {

using driver::Outcome;
using driver::Run;
using driver::RunDriver;

const std::string kAbortOutput = "\r\n\r\nProgram halted by user.\r\n\r\n";

struct PollCase {
  const char* name;
  std::string input;
  int polls;
  bool aborts;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PollCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const PollCase& c, std::ostream* out) { *out << c.name; }

class PollEscapeTest : public testing::TestWithParam<PollCase> {};

// Off a terminal each poll takes exactly one byte, so the k-th byte is seen
// by the k-th poll; end of input is "no key waiting".
TEST_P(PollEscapeTest, TakesOneCodePerPollAndAbortsOnEsc) {
  const PollCase& c = GetParam();
  const Outcome outcome = RunDriver({"poll " + std::to_string(c.polls), {}, KIT_DRIVER_PATH, "", c.input});
  ASSERT_FALSE(outcome.timed_out);
  // An abort exits with 0 as well, so only the output and the marks tell the two endings apart.
  EXPECT_EQ(outcome.exit_code, 0);
  if (c.aborts) {
    EXPECT_EQ(outcome.out, kAbortOutput);
    EXPECT_EQ(outcome.err, "ready\nreleased\n");
  } else {
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "ready\npolls done\n");
  }
}

// In "ab\x1b" the Esc is the third byte: two polls leave it unread, three abort. The zero byte
// uses up the single poll before the Esc behind it, and its string needs an explicit length
// because a literal would stop at the zero. Off a terminal, the Esc that opens an arrow-key
// sequence counts as a plain Esc and aborts at the second poll.
INSTANTIATE_TEST_SUITE_P(
    Inputs, PollEscapeTest,
    testing::Values(PollCase{"NothingTyped", "", 4, false},
                    PollCase{"OtherKeysDropped", "ab\r", 4, false},
                    PollCase{"EscNotYetReached", "ab\x1b", 2, false},
                    PollCase{"ZeroCodeDropped", std::string("\0\x1b", 2), 1, false},
                    PollCase{"EscAtThirdPoll", "ab\x1b", 3, true},
                    PollCase{"EscOfASequenceOffTerminal", "x\x1b[A", 5, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PollEscapeTest, NoInputAtAllIsNoKey) {
  // nullopt opens /dev/null, whereas the NothingTyped case reads from an empty pipe.
  const Outcome outcome = RunDriver({"poll 3", {}, KIT_DRIVER_PATH, "", std::nullopt});
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "ready\npolls done\n");
}

struct FatalCase {
  const char* name;
  bool echo;
  std::string message;
  std::vector<std::string> arguments;
  std::string expected;
};
void PrintTo(const FatalCase& c, std::ostream* out) { *out << c.name; }

const std::string kPrompt = "Press any key to exit program...\r\n";
const std::string kLongArgument(300, 'q');
// Differs from the path that is run, so the echo can only match if it comes from argv[0].
const std::string kArgument0 = "started/as/kalimbo";

class FatalExitTest : public testing::TestWithParam<FatalCase> {};

TEST_P(FatalExitTest, WritesMessageEchoAndPromptThenEndsWithZero) {
  const FatalCase& c = GetParam();
  const Outcome outcome =
      RunDriver({c.echo ? "fatal-echo" : "fatal", c.arguments, kArgument0, c.message, std::nullopt});
  ASSERT_FALSE(outcome.timed_out) << "the wait for a key must end at end of input";
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.out, c.expected);
  EXPECT_EQ(outcome.err, "ready\n") << "nothing is released";
}

// The echo shows argv[0] and three arguments: a fourth is dropped, and missing ones still leave
// their blanks, three in a row when there are none. Message and echo are cut separately; the 255
// characters of the echo include "You typed: ", but not the line ends.
INSTANTIATE_TEST_SUITE_P(
    Settings, FatalExitTest,
    testing::Values(
        FatalCase{"WithoutEcho", false, "Invalid Ouput Path.", {"a", "b", "c"},
                  "Invalid Ouput Path.\r\n\r\n\r\n" + kPrompt},
        FatalCase{"EchoOfAllArguments", true, "Invalid StartFreq.", {"out", "$10", "20", "ignored"},
                  "Invalid StartFreq.\r\n\r\nYou typed: " + kArgument0 + " out $10 20\r\n\r\n" + kPrompt},
        FatalCase{"EchoWithoutArgumentsKeepsTheBlanks", true, "", {},
                  "\r\n\r\nYou typed: " + kArgument0 + "   \r\n\r\n" + kPrompt},
        FatalCase{"MessageAndEchoCutAt255", true, kLongArgument, {kLongArgument},
                  kLongArgument.substr(0, 255) + "\r\n\r\n" +
                      ("You typed: " + kArgument0 + " " + kLongArgument).substr(0, 255) +
                      "\r\n\r\n" + kPrompt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WaitForKeyTest, TakesAWaitingKey) {
  const Outcome outcome = RunDriver({"wait", {}, KIT_DRIVER_PATH, "", "kl"});
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.err, "ready\nkey taken\n");
}

TEST(WaitForKeyTest, ReturnsAtEndOfInput) {
  // End of input ends the wait just as a key does, so the mark is the same.
  const Outcome outcome = RunDriver({"wait", {}, KIT_DRIVER_PATH, "", std::nullopt});
  ASSERT_FALSE(outcome.timed_out);
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.err, "ready\nkey taken\n");
}

TEST(RuntimeErrorTest, ReportsCodeAndLocationAndExitsWithTheCode) {
  // The wait ends at once on /dev/null; then 1e39, above the limit of 2^127 (about 1.7e38), is
  // stored and overflows.
  const Outcome outcome = RunDriver({"wait-overflow", {}, KIT_DRIVER_PATH, "", std::nullopt});
  EXPECT_EQ(outcome.exit_code, 205);
  // regex_match has to cover the whole output, so nothing may come before or after this line.
  EXPECT_TRUE(std::regex_match(outcome.out, std::regex("Runtime error 205 at [^ ]+\\.cpp:[0-9]+\\.\r\n")))
      << outcome.out;
}

// Standard output is a pipe here, so the clear must not leave any control bytes in it.
TEST(ConsoleTest, ClearsNoScreenWhenRedirected) {
  const Outcome outcome = RunDriver({"clear", {}, KIT_DRIVER_PATH, "", std::nullopt});
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.out, "");
}

}  // namespace
