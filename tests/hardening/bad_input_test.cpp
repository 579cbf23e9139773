// Inputs of every awkward kind: lengths around the frame and block sizes,
// names with blanks, dashes and bytes beyond ASCII, hundreds of matches,
// FIFOs, devices and link loops beside the files, and a sparse input past
// the 32000-frame cap. Every ordinary match gets a whole copy and one whole
// entry, nothing else is opened, and no input changes.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/hardening/log_entries.h"
#include "tests/hardening/tree_snapshot.h"
#include "tests/zolvex/analyser_run.h"
#include "tests/zolvex/expected_console.h"
#include "tests/zolvex/recordings.h"

namespace hardening {
namespace {

using namespace analyser_e2e;
namespace fs = std::filesystem;

// Each input expected analysed, all silent, and the name of its copy.
using Copies = std::map<std::string, std::string>;

// Each row rests on whole-tree comparison: whatever make puts into "in" that is absent from
// analysed has to leave no copy and no log entry.
struct BadInput {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* label;
  const char* out_dir;
  void (*make)(const AnalyserFolder& folder);
  Copies analysed;
};

void PrintTo(const BadInput& c, std::ostream* out) { *out << c.label; }

// Six digits keep the map's name order equal to the order of lengths: 3 gives n000003, 18433 gives
// n018433. A seventh digit would make the unsigned subtraction wrap and the string constructor
// throw.
std::string LengthName(size_t bytes) {
  std::string digits = std::to_string(bytes);
  return "n" + std::string(6 - digits.size(), '0') + digits;
}

// Both the files written and the names expected come from this list, so a new length needs adding
// only here. Zero belongs to it: an empty input is analysed and copied too.
const size_t kLengths[] = {0, 1, 3, 18433, 32767, 32769, FramesBytes(2) + 1};

// No full stop in the name: the copy's name adds one.
Copies LengthNames() {
  Copies names;
  for (const size_t bytes : kLengths) names[LengthName(bytes)] = LengthName(bytes) + ".vsa";
  return names;
}

// Padded for the same reason, with room for i up to 999: 7 gives f007.
std::string ManyName(int i, const char* extension) {
  std::string digits = std::to_string(i);
  return "f" + std::string(3 - digits.size(), '0') + digits + extension;
}

Copies ManyNames() {
  Copies names;
  for (int i = 0; i < 300; ++i) names[ManyName(i, ".wav")] = ManyName(i, ".vsa");
  return names;
}

// The map sorts by unsigned bytes, from --help to the name starting with 0xff, and the log's
// entries are expected in that order.
const Copies kOddNames = {
    {"with space.wav", "with space.vsa"},
    {"-rf.wav", "-rf.vsa"},
    {"--help", "--help.vsa"},
    {"a.b.c", "a.vsa"},  // up to the first full stop
    {"\xc3\xa9t\xc3\xa9.wav", "\xc3\xa9t\xc3\xa9.vsa"},
    {"\xff\xfe.wav", "\xff\xfe.vsa"},
};

// Rows copy kOddNames and call LengthNames while the table is initialised, so the lists they use
// must stay defined above it.
const BadInput kBadInputs[] = {
    {"Lengths", "out",
     [](const AnalyserFolder& f) {
       for (const size_t bytes : kLengths) f.Write("in/" + LengthName(bytes), Silence(bytes));
     },
     LengthNames()},
    {"OddNamesAndADashedOutputFolder", "-out",
     [](const AnalyserFolder& f) {
       // The pattern puts in/ before these names, so only the output folder reaches the program as
       // an argument that begins with a dash.
       for (const auto& [name, copy] : kOddNames) f.Write("in/" + name, Silence(100));
     },
     kOddNames},
    {"ThreeHundredMatches", "out",
     [](const AnalyserFolder& f) {
       // File i is i bytes long, so two copies swapped or a batch cut short would show in the
       // comparison of trees.
       for (int i = 0; i < 300; ++i) f.Write("in/" + ManyName(i, ".wav"), Silence(static_cast<size_t>(i)));
     },
     ManyNames()},
    {"FifoDeviceAndLinksBesideAFile", "out",
     [](const AnalyserFolder& f) {
       f.Write("in/real.wav", Silence(100));
       ::mkfifo((f / "in/fifo.wav").c_str(), 0666);
       ::mknod((f / "in/zero.wav").c_str(), S_IFCHR | 0666, makedev(1, 5));
       // Creating this link takes no privilege, whereas the mknod above may be refused; the row
       // then still reaches a device, and its expected result is the same.
       fs::create_symlink("/dev/zero", f / "in/to-zero.wav");
       // A link that ends at a regular file counts as an ordinary match and gets a copy under its
       // own name.
       fs::create_symlink("real.wav", f / "in/link.wav");
       fs::create_directory(f / "in/folder.wav");
     },
     {{"link.wav", "link.vsa"}, {"real.wav", "real.vsa"}}},
    {"LinkLoopsBesideAFile", "out",
     [](const AnalyserFolder& f) {
       f.Write("in/real.wav", Silence(100));
       // Resolving this link leads back to itself, and the next two lead to each other, so neither
       // lookup ever arrives at a file.
       fs::create_symlink("loop.wav", f / "in/loop.wav");
       fs::create_symlink("y.wav", f / "in/x.wav");
       fs::create_symlink("x.wav", f / "in/y.wav");
       fs::create_symlink("missing.wav", f / "in/dangling.wav");
     },
     {{"real.wav", "real.vsa"}}},
};

class BadInputs : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputs, EveryOrdinaryMatchIsCopiedWholeAndLoggedOnce) {
  const BadInput& c = GetParam();
  AnalyserFolder folder(kZolvex);
  folder.MakeDir("in");
  folder.MakeDir(c.out_dir);
  c.make(folder);
  // Taken before the run, since it serves both as proof that the inputs stay unchanged and as the
  // source of the bytes expected in the copies.
  const Tree inputs = SnapshotOf(folder / "in");
  const std::string out = c.out_dir;
  const RunOutcome run = folder.Run({"in/*", out, "120"});

  EXPECT_EQ(run.exit_code, 0);
  EXPECT_NE(run.console.find(CountLines(static_cast<unsigned>(c.analysed.size()))), std::string::npos);
  EXPECT_EQ(SnapshotOf(folder / "in"), inputs);
  Tree copies;
  std::vector<LogEntry> entries;
  for (const auto& [name, copy] : c.analysed) {
    EXPECT_NE(run.console.find(AnalysingLines(name)), std::string::npos) << name;
    // A link's copy must hold the target's bytes, not a link. Any row that expects a link analysed
    // therefore has to write in/real.wav, or at() throws.
    copies[copy] = inputs.at(name).kind == "file" ? inputs.at(name) : inputs.at("real.wav");
    entries.push_back({"in/" + name, out + "/" + copy});
  }
  // Equality of the trees also catches leftovers, such as a temporary file or a copy of something
  // that should have been passed over.
  EXPECT_EQ(SnapshotOf(folder / out), copies);
  const LogReading log = ReadEntries(folder.Read("zolva-log.txt"));
  EXPECT_EQ(log.problem, "");
  // Fatal on purpose: the loop below indexes both lists and would run past the end of a shorter
  // log.
  ASSERT_EQ(log.entries.size(), entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(log.entries[i].file_in, entries[i].file_in);
    EXPECT_EQ(log.entries[i].file_out, entries[i].file_out);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, BadInputs, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.label); });

// A pattern that matches only what is not an ordinary file finds nothing.
TEST(BadInputOnly, AFifoOrALinkLoopIsNoInput) {
  for (const char* name : {"fifo.wav", "loop.wav"}) {
    SCOPED_TRACE(name);
    AnalyserFolder folder(kZolvex);
    folder.MakeDir("in");
    folder.MakeDir("out");
    ::mkfifo((folder / "in/fifo.wav").c_str(), 0666);
    fs::create_symlink("loop.wav", folder / "in/loop.wav");
    const std::vector<std::string> args{std::string("in/") + name, "out", "120"};
    // Opening a FIFO for reading normally waits for a writer, and none exists here, so a program
    // that tried it would hang.
    const RunOutcome run = folder.Run(args);
    EXPECT_EQ(run.console, StartUpScreen(kZolvex, args) + FatalText("Can't Find Input Files."));
    EXPECT_EQ(SnapshotOf(folder / "out"), Tree{});
  }
}

// 140 MB of zeros: 32000 frames, figures past 65535, a copy of the whole length.
TEST(BadInputSparse, PastTheFrameCapTheCopyKeepsTheInputsLength) {
#ifdef VSA_SANITIZED
  GTEST_SKIP() << "a sanitized analyser takes about a minute for this input";
#endif
  constexpr uint64_t kBytes = 140000000;
  AnalyserFolder folder(kZolvex);
  folder.MakeDir("in");
  folder.MakeDir("out");
  folder.Write("in/big.wav", "");
  // Extending the empty file leaves a hole that reads as zeros, so the input takes up hardly any
  // disk space. The file must exist first, or resize_file throws.
  fs::resize_file(folder / "in/big.wav", kBytes);
  const std::vector<std::string> args{"in/big.wav", "out", "100"};
  const RunOutcome run = folder.Run(args);

  // The first figure is the threshold, given to the program in tenths: 100 becomes 10.0 Hz.
  const Figures silent{"10.0 Hz", "8.0 Hz", "8.0 Hz", "8.0 Hz"};
  // Compared inside EXPECT_TRUE, so a mismatch does not print the progress texts of 32000 frames.
  EXPECT_TRUE(BatchConsole(kZolvex, run, args) ==
              AnalysingLines("big.wav", {"Note: only the first 99 min 5 s of 105 min 49 s are "
                                         "analysed (the analysis takes at most 32000 frames)."}) +
                  ProgressTexts(32000, kBytes / 1024) +
                  ResultBlock("out/big.vsa", silent) + CountLines(1));
  // Both numbers need more than 16 bits: 128008 would wrap to 62472. The second is 140000000 /
  // 1024, rounded down.
  EXPECT_NE(run.console.find("   128008 of 136718 K... "), std::string::npos);
  EXPECT_EQ(SnapshotOf(folder / "in"), (Tree{{"big.wav", ZerosOf(kBytes)}}));
  EXPECT_EQ(SnapshotOf(folder / "out"), (Tree{{"big.vsa", ZerosOf(kBytes)}}));
  EXPECT_EQ(MaskClock(folder.Read("zolva-log.txt"), run.started, run.ended),
            MaskedEntry("in/big.wav", ResultBlock("out/big.vsa", silent)));
}

}  // namespace
}  // namespace hardening
