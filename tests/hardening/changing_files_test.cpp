// Files that change under a running batch. The program is held in pass 1 of
// the first input (its console not read on: that pass writes more progress
// than the pipe holds) while the test changes the second input or removes
// the output folder; then the batch runs on.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/hardening/tree_snapshot.h"
#include "tests/zolvex/analyser_run.h"
#include "tests/zolvex/expected_console.h"
#include "tests/zolvex/recordings.h"

namespace hardening {
namespace {

using namespace analyser_e2e;
namespace fs = std::filesystem;

const Figures kTenHz{"12.0 Hz", "10.0 Hz", "10.0 Hz", "10.0 Hz"};
const Figures kSilent{"12.0 Hz", "8.0 Hz", "8.0 Hz", "8.0 Hz"};
constexpr size_t kFirstFrames = 300;
const size_t kSecondBytes = FramesBytes(2);

struct Change {
  const char* label;
  void (*make)(const AnalyserFolder& folder);
  // What the batch writes for the second input, or for both when the output folder went.
  std::string (*told)();
  long b_copy;  // bytes of b's copy (its first ones), or -1 for none
};

std::string SecondAnalysedSilent() {
  return AnalysingLines("b.wav") + ProgressTexts(1, kSecondBytes / 1024) +
         ResultBlock("out/b.vsa", kSilent);
}

const Change kChanges[] = {
    {"SecondRemoved", [](const AnalyserFolder& f) { fs::remove(f / "in/b.wav"); },
     [] { return AnalysingLines("b.wav") + Line("Can't open in/b.wav: No such file or directory"); },
     -1},
    {"SecondEmptied", [](const AnalyserFolder& f) { fs::resize_file(f / "in/b.wav", 0); },
     SecondAnalysedSilent, 0},
    {"SecondShrunk", [](const AnalyserFolder& f) { fs::resize_file(f / "in/b.wav", 5001); },
     SecondAnalysedSilent, 5001},
    {"SecondMadeAFolder",
     [](const AnalyserFolder& f) {
       fs::remove(f / "in/b.wav");
       fs::create_directory(f / "in/b.wav");
     },
     [] { return AnalysingLines("b.wav") + Line("Can't open in/b.wav: Not a regular file"); }, -1},
    // A FIFO with no writer: opening it must not wait for one.
    {"SecondMadeAFifo",
     [](const AnalyserFolder& f) {
       fs::remove(f / "in/b.wav");
       ::mkfifo((f / "in/b.wav").c_str(), 0666);
     },
     [] { return AnalysingLines("b.wav") + Line("Can't open in/b.wav: Not a regular file"); }, -1},
    // An endless device must not be copied until the disk fills.
    {"SecondMadeALinkToADevice",
     [](const AnalyserFolder& f) {
       fs::remove(f / "in/b.wav");
       fs::create_symlink("/dev/zero", f / "in/b.wav");
     },
     [] { return AnalysingLines("b.wav") + Line("Can't open in/b.wav: Not a regular file"); }, -1},
    {"OutputFolderRemoved", [](const AnalyserFolder& f) { fs::remove(f / "out"); },
     [] {
       return AnalysingLines("b.wav") + ProgressTexts(2, kSecondBytes / 1024) +
              Line("Can't create out/b.vsa: No such file or directory");
     },
     -1},
};

void PrintTo(const Change& c, std::ostream* out) { *out << c.label; }

class ChangedUnderTheBatch : public ::testing::TestWithParam<Change> {};

TEST_P(ChangedUnderTheBatch, IsToldOrAnalysedAsItNowIs) {
  const Change& change = GetParam();
  AnalyserFolder folder(kZolvex);
  folder.MakeDir("in");
  folder.MakeDir("out");
  const std::string a = Tone(FramesBytes(kFirstFrames), 10), b = Silence(kSecondBytes);
  folder.Write("in/a.wav", a);
  folder.Write("in/b.wav", b);
  const std::vector<std::string> args{"in/*", "out", "120"};

  AnalyserRun run = folder.Start(args);
  ASSERT_TRUE(run.ReadUntil("   16 of ")) << run.console();
  change.make(folder);
  Tree expected = SnapshotOf(folder.path());
  const RunOutcome outcome = run.Finish();

  const bool out_gone = !folder.Exists("out");
  const std::string a_told = out_gone ? Line("Can't create out/a.vsa: No such file or directory")
                                      : ResultBlock("out/a.vsa", kTenHz);
  const unsigned analysed = (out_gone ? 0 : 1) + (change.b_copy >= 0 ? 1 : 0);
  EXPECT_EQ(BatchConsole(kZolvex, outcome, args),
            AnalysingLines("a.wav") + ProgressTexts(kFirstFrames, a.size() / 1024) + a_told +
                change.told() + CountLines(analysed));
  std::string log;
  if (!out_gone) {
    expected["out/a.vsa"] = FileOf(a);
    log += MaskedEntry("in/a.wav", ResultBlock("out/a.vsa", kTenHz));
  }
  if (change.b_copy >= 0) {
    expected["out/b.vsa"] = FileOf(b.substr(0, static_cast<size_t>(change.b_copy)));
    log += MaskedEntry("in/b.wav", ResultBlock("out/b.vsa", kSilent));
  }
  expected["zolva-log.txt"] = FileOf(log);
  Tree after = SnapshotOf(folder.path());
  after["zolva-log.txt"] = FileOf(MaskClock(folder.Read("zolva-log.txt"), outcome.started, outcome.ended));
  EXPECT_EQ(after, expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ChangedUnderTheBatch, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace hardening
