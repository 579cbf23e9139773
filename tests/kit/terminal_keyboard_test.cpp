// The keyboard as a terminal: the driver runs on a pseudo-terminal that is
// its controlling terminal, the test types into it and watches its mode.

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "driver_process.h"

namespace {

using driver::Outcome;
using driver::PtyDriver;
using driver::SameMode;

// Longer than the gap that tells a lone ESC from an escape sequence.
void Pause() { ::usleep(150 * 1000); }

TEST(TerminalKeyboardTest, EscapeSequencesAreOneExtendedKeyAndALoneEscIs27) {
  // Each key is typed by itself, as a terminal sends it, once the one before
  // has been read.
  const struct {
    std::string bytes;
    std::string codes;
  } keys[] = {
      {"\x1b[A", "0\n65\n"},    // arrow up
      {"\x1b[[A", "0\n65\n"},   // F1 of the Linux console
      {"\x1bOP", "0\n80\n"},    // F1 of xterm
      {"\x1b[15~", "0\n126\n"}, // F5
      {"\x1b", "27\n"},
      {"q", "113\n"},
      {"\x1bx", "0\n120\n"},    // Alt-x
      {"\x1b\x1b", "27\n27\n"},
  };
  PtyDriver pty("codes 14");
  ASSERT_TRUE(pty.AwaitReady());
  for (const auto& key : keys) {
    pty.Type(key.bytes);
    ASSERT_TRUE(pty.AwaitMarks(key.codes)) << "after typing ESC" << key.bytes.substr(1) << ":\n"
                                            << pty.Marks();
  }
  EXPECT_EQ(pty.Finish().exit_code, 0);
}

TEST(TerminalKeyboardTest, ArrowKeyDoesNotAbortButEscDoes) {
  PtyDriver pty("poll-until-abort");
  ASSERT_TRUE(pty.AwaitReady());
  pty.Type("\x1b[A");
  Pause();
  EXPECT_TRUE(pty.Running()) << "an arrow key was taken for ESC";
  pty.Type("\x1b");
  const Outcome outcome = pty.Finish();
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.out, "\a\a\a\r\n\r\nProgram halted by user.\r\n\r\n") << "beeps are BEL on a terminal";
  EXPECT_EQ(outcome.err, "ready\nreleased\n");
}

TEST(TerminalKeyboardTest, ClearScreenOnATerminal) {
  PtyDriver pty("clear");
  ASSERT_TRUE(pty.AwaitReady());
  EXPECT_EQ(pty.Finish().out, "\x1b[H\x1b[2J");
}

struct WayOut {
  const char* name;
  const char* plan;
  std::string typed;  // what ends the run, or empty when a signal does
  int signal_number;
  int exit_code;  // -1: ended by the signal
  std::string out;  // checked when not empty
  bool releases;
};
void PrintTo(const WayOut& c, std::ostream* out) { *out << c.name; }

class TerminalModeTest : public testing::TestWithParam<WayOut> {};

// Key mode while running; on every way out the terminal gets back the mode
// it had before the program started.
TEST_P(TerminalModeTest, RestoredOnEveryWayOut) {
  const WayOut& way = GetParam();
  PtyDriver pty(way.plan);
  ASSERT_TRUE(pty.AwaitReady());
  const struct termios running = pty.Mode();
  EXPECT_EQ(running.c_lflag & (ICANON | ECHO), 0u);
  EXPECT_NE(running.c_lflag & ISIG, 0u) << "Ctrl-C must still raise SIGINT";
  if (way.signal_number != 0) pty.Signal(way.signal_number);
  pty.Type(way.typed);
  const Outcome outcome = pty.Finish();
  EXPECT_TRUE(SameMode(pty.Mode(), pty.ModeBefore()));
  EXPECT_EQ(outcome.exit_code, way.exit_code);
  if (way.exit_code < 0) {
    EXPECT_EQ(outcome.end_signal, way.signal_number);
  }
  if (!way.out.empty()) {
    EXPECT_EQ(outcome.out, way.out);
  }
  EXPECT_EQ(outcome.err.find("released") != std::string::npos, way.releases);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TerminalModeTest,
    testing::Values(WayOut{"CtrlC", "poll-until-abort", "\x03", 0, 255, "^C\r\n", false},
                    WayOut{"Interrupt", "poll-until-abort", "", SIGINT, 255, "^C\r\n", false},
                    WayOut{"EscAbort", "poll-until-abort", "\x1b", 0, 0, "", true},
                    WayOut{"EndProcess", "wait", "k", 0, 0, "", false},
                    WayOut{"ReturnFromMain", "wait-return", "k", 0, 0, "", false},
                    WayOut{"RuntimeError", "wait-overflow", "k", 0, 205, "", false},
                    WayOut{"Terminated", "wait", "", SIGTERM, -1, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
