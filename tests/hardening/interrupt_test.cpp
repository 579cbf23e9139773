// Ctrl-C, termination and kills while a batch of two files runs: the program
// is held at a known point of the second file (its console, or the temporary
// file its copy is written to, not read on), then interrupted. The first
// file's copy and entry stay whole, the input and an older copy untouched,
// the temporary file gone (only a kill, which cannot be caught, may leave
// it), the terminal gets its mode back.

#include <gtest/gtest.h>
#include <signal.h>

#include <memory>
#include <string>

#include "tests/hardening/copy_pipe.h"
#include "tests/hardening/tree_snapshot.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/zolvex/analyser_run.h"
#include "tests/zolvex/expected_console.h"
#include "tests/zolvex/recordings.h"

namespace hardening {
namespace {

using analyser_e2e::AnalyserFolder;
using analyser_e2e::AnalyserRun;
using analyser_e2e::FramesBytes;
using analyser_e2e::RunOutcome;
using analyser_e2e::Tone;

enum class Way { kTypedOnTerminal, kSignalOnTerminal, kSignalOnPipe, kTerminate, kKill };
enum class Stage { kPass1, kPass2 };

struct Interrupt {
  const char* label;
  Way way;
  Stage stage;
};

const Interrupt kInterrupts[] = {
    {"CtrlCTypedInPass1", Way::kTypedOnTerminal, Stage::kPass1},
    {"SigintOnATerminalInPass1", Way::kSignalOnTerminal, Stage::kPass1},
    {"SigintInPass1", Way::kSignalOnPipe, Stage::kPass1},
    {"SigtermInPass1", Way::kTerminate, Stage::kPass1},
    {"KillInPass1", Way::kKill, Stage::kPass1},
    {"CtrlCTypedInPass2", Way::kTypedOnTerminal, Stage::kPass2},
    {"SigintOnATerminalInPass2", Way::kSignalOnTerminal, Stage::kPass2},
    {"SigintInPass2", Way::kSignalOnPipe, Stage::kPass2},
    {"SigtermInPass2", Way::kTerminate, Stage::kPass2},
    {"KillInPass2", Way::kKill, Stage::kPass2},
};

void PrintTo(const Interrupt& c, std::ostream* out) { *out << c.label; }

const char kEarlierEntry[] =
    "\r\nDate  M/D/Y Hr.Min  = 3/7/1999 14.5\r\nFile In             = in/old.wav\r\n"
    "File Out            = out/old.vsa\r\nThreshold           = 12.0 Hz\r\n"
    "Highest Frequency   = 9.0 Hz\r\nLowest  Frequency   = 9.0 Hz\r\n"
    "Average Frequency   = 9.0 Hz\r\n";
const char kOlderCopy[] = "b's copy of an earlier run";
const analyser_e2e::Figures kTenHz{"12.0 Hz", "10.0 Hz", "10.0 Hz", "10.0 Hz"};
constexpr char kStopOutput = 0x13, kStartOutput = 0x11, kCtrlC = 0x03;
constexpr size_t kHead = 14336, kBlock = 4096;

bool OnTerminal(Way way) { return way == Way::kTypedOnTerminal || way == Way::kSignalOnTerminal; }

class Interrupted : public ::testing::TestWithParam<Interrupt> {
 protected:
  Interrupted() {
    folder_.MakeDir("in");
    folder_.MakeDir("out");
    folder_.Write("in/a.wav", a_);
    // Pass 1 of this b writes far more progress than a terminal or a pipe
    // holds, so a program whose console is not read stays in it.
    folder_.Write("in/b.wav", b_);
    folder_.Write("zolva-log.txt", kEarlierEntry);
    folder_.Write("out/b.vsa", kOlderCopy);
  }

  // Holds the program in pass 1 of b: its console is no longer read, and a
  // terminal's output is stopped as well.
  void HoldInPass1(AnalyserRun& run) {
    ASSERT_TRUE(run.ReadUntil("Analysing: b.wav")) << run.console();
    ASSERT_TRUE(run.ReadUntil("   16 of ")) << run.console();
    if (OnTerminal(GetParam().way)) terminal_.Type(std::string(1, kStopOutput));
  }

  // Holds it in pass 2 of b: the copy's temporary file, a FIFO, is read up
  // to block 0 only.
  void HoldInPass2(AnalyserRun& run, CopyPipe& copy) {
    ASSERT_TRUE(run.ReadUntil("   128 of 148 K... ")) << run.console();
    ASSERT_TRUE(copy.ReadAtLeast(kHead + kBlock));
  }

  void Act(AnalyserRun& run) {
    switch (GetParam().way) {
      case Way::kTypedOnTerminal: terminal_.Type(std::string(1, kCtrlC)); break;
      case Way::kSignalOnTerminal:
        run.Signal(SIGINT);
        terminal_.Type(std::string(1, kStartOutput));  // so "^C" can be written
        break;
      case Way::kSignalOnPipe: run.Signal(SIGINT); break;
      case Way::kTerminate: run.Signal(SIGTERM); break;
      case Way::kKill: run.Signal(SIGKILL); break;
    }
  }

  AnalyserFolder folder_{analyser_e2e::kZolvex};
  test_support::PseudoTerminal terminal_;
  const std::string a_ = Tone(FramesBytes(1), 10);
  // In pass 2, too long for its copy to be made ahead: this pass 2 writes it.
  const std::string b_ = Tone(FramesBytes(GetParam().stage == Stage::kPass1 ? 1200 : 30), 9);
};

TEST_P(Interrupted, KeepsWhatWasFinishedAndTouchesNoInput) {
  const Interrupt& c = GetParam();
  ASSERT_TRUE(terminal_.IsOpen());
  const std::unique_ptr<CopyPipe> copy =
      c.stage == Stage::kPass2 ? std::make_unique<CopyPipe>(folder_ / "out/.b.vsa.part") : nullptr;
  Tree expected = SnapshotOf(folder_.path());

  AnalyserRun run = folder_.Start({"in/*", "out", "120"}, "", {}, OnTerminal(c.way) ? &terminal_ : nullptr);
  if (c.stage == Stage::kPass1) HoldInPass1(run);
  if (c.stage == Stage::kPass2) HoldInPass2(run, *copy);
  if (HasFatalFailure()) return;
  Act(run);
  const RunOutcome outcome = run.Finish();

  if (c.way == Way::kKill || c.way == Way::kTerminate) {
    EXPECT_EQ(outcome.end_signal, c.way == Way::kKill ? SIGKILL : SIGTERM);
  } else {
    EXPECT_EQ(outcome.exit_code, 255);
    const std::string caret_c = "^C\r\n";
    ASSERT_GE(outcome.console.size(), caret_c.size());
    EXPECT_EQ(outcome.console.substr(outcome.console.size() - caret_c.size()), caret_c);
  }
  if (OnTerminal(c.way)) {
    EXPECT_TRUE(test_support::SameMode(terminal_.Mode(), terminal_.ModeBefore()));
  }
  EXPECT_EQ(outcome.console.find("files analysed."), std::string::npos);

  // Only a's copy is new and the log holds its entry after the earlier one.
  expected["out/a.vsa"] = FileOf(a_);
  if (c.stage == Stage::kPass2 && c.way != Way::kKill) expected.erase("out/.b.vsa.part");
  expected.erase("zolva-log.txt");
  Tree after = SnapshotOf(folder_.path());
  after.erase("zolva-log.txt");
  EXPECT_EQ(after, expected);
  EXPECT_EQ(analyser_e2e::MaskClock(folder_.Read("zolva-log.txt"), outcome.started, outcome.ended),
            kEarlierEntry + analyser_e2e::MaskedEntry(
                                "in/a.wav", analyser_e2e::ResultBlock("out/a.vsa", kTenHz)));
  if (c.stage == Stage::kPass2) {
    // What reached b's temporary copy is its start, and not all of it.
    copy->Drain();
    const std::string& part = copy->Received();
    EXPECT_LT(part.size(), b_.size());
    EXPECT_TRUE(part == b_.substr(0, part.size()));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Interrupted, ::testing::ValuesIn(kInterrupts),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace hardening
