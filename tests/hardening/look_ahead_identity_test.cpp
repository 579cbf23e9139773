// The batch that analyses the matches ahead against the one-by-one batch,
// byte for byte: the console, the log (its clock masked alike) and every
// file the run leaves, for a corpus of mixed lengths in both arithmetics,
// and with ESC at every poll of a three-file batch.

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/analysis/test_signal.h"
#include "tests/hardening/tree_snapshot.h"
#include "tests/zolvex/analyser_run.h"
#include "tests/zolvex/expected_console.h"
#include "tests/zolvex/recordings.h"

namespace hardening {
namespace {

using namespace analyser_e2e;

using LayOut = std::function<void(const AnalyserFolder&)>;

struct Outcome {
  std::string console;
  int exit_code;
  Tree tree;
};

Outcome RunIn(const Build& build, const LayOut& lay_out, const std::vector<std::string>& args,
              const std::string& keys) {
  AnalyserFolder folder(build);
  lay_out(folder);
  const RunOutcome run = folder.Run(args, keys);
  Tree tree = SnapshotOf(folder.path());
  tree.erase(build.name);  // the two programs differ
  if (folder.Exists("zolva-log.txt"))
    tree["zolva-log.txt"] = FileOf(MaskClock(folder.Read("zolva-log.txt"), run.started, run.ended));
  return {run.console, run.exit_code, tree};
}

// The same program name and screen, the one-by-one binary.
Build OneByOne(const Build& build) {
  Build reference = build;
  reference.binary = build.binary == kZolvex.binary ? ZOLVEX_ONE_BY_ONE_PATH : ZOLVEXSW_ONE_BY_ONE_PATH;
  return reference;
}

void ExpectSameRuns(const Build& build, const LayOut& lay_out, const std::vector<std::string>& args,
                    const std::string& keys = "") {
  const Outcome ahead = RunIn(build, lay_out, args, keys);
  const Outcome reference = RunIn(OneByOne(build), lay_out, args, keys);
  EXPECT_EQ(ahead.exit_code, 0);  // a whole batch, or an ESC abort
  EXPECT_EQ(reference.exit_code, 0);
  EXPECT_EQ(ahead.console, reference.console);
  EXPECT_EQ(ahead.tree, reference.tree);
}

std::string Speech(size_t bytes, uint32_t seed) {
  const size_t samples = bytes / 2 + 1;
  std::string recording = analysis::SampleBytes(analysis::Mix(
      samples, {{0.4, 4000}, {9.6, 1400}, {125, 6000}, {250, 3000}, {375, 1500}}, 1500.0, seed));
  return recording.substr(0, bytes);
}

#ifdef VSA_SANITIZED
constexpr size_t kLongSeconds = 20;
#else
constexpr size_t kLongSeconds = 70;  // more frames than the pool holds ahead
#endif
constexpr size_t kSecond = 2 * 11025;

// Recordings of every kind of length. d-3t.wav is a link to the marked copy
// of d-3s.wav, which the batch replaces just before d-3t's turn: what was
// read of it ahead is an older copy's bytes.
void LayOutMixedCorpus(const AnalyserFolder& folder) {
  folder.MakeDir("in");
  folder.MakeDir("out");
  folder.Write("in/a-tiny.wav", Speech(100, 1));
  folder.Write("in/b-one-frame.wav", Speech(FramesBytes(1), 2));
  folder.Write("in/c-odd.wav", Speech(3 * kSecond + 1, 3));
  folder.Write("in/d-3s.wav", Speech(3 * kSecond, 4));
  folder.Write("out/d-3s.vsa", Tone(3 * kSecond, 11));
  ASSERT_EQ(::symlink("../out/d-3s.vsa", (folder / "in/d-3t.wav").c_str()), 0);
  folder.Write("in/e-10s.wav", Speech(10 * kSecond, 6));
  folder.Write("in/f-long.wav", Speech(kLongSeconds * kSecond, 7));
  folder.Write("in/g-empty.wav", "");
}

struct CorpusCase {
  const Build& build;
  const char* threshold;
};

class MixedCorpus : public ::testing::TestWithParam<CorpusCase> {};

TEST_P(MixedCorpus, GivesWhatTheOneByOneBatchGives) {
  ExpectSameRuns(GetParam().build, LayOutMixedCorpus, {"in/*", "out", GetParam().threshold});
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, MixedCorpus,
                         ::testing::Values(CorpusCase{kZolvex, "80%"}, CorpusCase{kZolvex, "100"},
                                           CorpusCase{kZolvexSw, "80%"}, CorpusCase{kZolvexSw, "97"}),
                         [](const auto& info) {
                           return std::string(info.param.build.name) + "_" +
                                  (info.param.threshold[2] == '%' ? "percent" : "absolute");
                         });

// Inputs sharing a copy name, all but the first skipped, around others; an
// older copy of that name is replaced.
void LayOutSharedCopyNames(const AnalyserFolder& folder) {
  folder.MakeDir("in");
  folder.MakeDir("out");
  folder.Write("in/a.wav", Speech(2 * kSecond, 1));
  folder.Write("in/interview.2024-01-05.wav", Speech(3 * kSecond, 2));
  folder.Write("in/interview.2024-01-06.wav", Speech(4 * kSecond, 3));
  folder.Write("in/interview.wav", Speech(kSecond, 4));
  folder.Write("in/z.wav", Speech(5 * kSecond, 5));
  folder.Write("out/interview.vsa", "a copy of an earlier run");
}

TEST(SharedCopyNames, SkippedFilesLeaveWhatTheOneByOneBatchLeaves) {
  for (const Build* build : {&kZolvex, &kZolvexSw})
    ExpectSameRuns(*build, LayOutSharedCopyNames, {"in/*", "out", "80%"});
}

// Three tones of two frames each and an older copy of the second: six polls
// per file (before it, two frames, the statistics, two blocks).
void LayOutThreeFiles(const AnalyserFolder& folder) {
  folder.MakeDir("in");
  folder.MakeDir("out");
  folder.Write("in/a.wav", Tone(FramesBytes(2), 10));
  folder.Write("in/b.wav", Tone(FramesBytes(2), 9));
  folder.Write("in/c.wav", Tone(FramesBytes(2), 11));
  folder.Write("out/b.vsa", "b's copy of an earlier run");
}

constexpr size_t kThreeFilePolls = 3 * 6;

class EscapeAheadAtPoll : public ::testing::TestWithParam<size_t> {};

TEST_P(EscapeAheadAtPoll, LeavesWhatTheOneByOneBatchLeaves) {
  const std::string keys = std::string(GetParam() - 1, 'x') + "\x1b";
  ExpectSameRuns(kZolvex, LayOutThreeFiles, {"in/*", "out", "80%"}, keys);
}

INSTANTIATE_TEST_SUITE_P(EveryPoll, EscapeAheadAtPoll, ::testing::Range<size_t>(1, kThreeFilePolls + 2),
                         [](const auto& info) { return "Poll" + std::to_string(info.param); });

}  // namespace
}  // namespace hardening
