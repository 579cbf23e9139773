// The generator interrupted mid-sweep and writing to a disk that fills: a
// test file either stands whole under its name or not at all, and a file
// that cannot be written never costs an older file of that name.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "kalimbo/tone_file.h"
#include "tests/hardening/small_disk.h"
#include "tests/hardening/tree_snapshot.h"
#include "tests/kalimbo/program_run.h"
#include "tests/kalimbo/scratch_dir.h"

namespace hardening {
namespace {

using kalimbo::FileBytes;
using kalimbo::ProgramResult;
using kalimbo::ProgramRun;
using kalimbo::ScratchDir;

const std::string kProgram = KALIMBO_PATH;
constexpr size_t kToneFileBytes = 44176;
constexpr size_t kPage = 4096;

std::string ToneFile(uint16_t half_hz_step) {
  tone::ToneSamples samples;
  tone::SynthesiseTone(half_hz_step, samples);
  ScratchDir scratch;
  const std::string name = scratch / "tone.wav";
  kalimbo::WriteToneFile(name, tone::FillToneHeader(), samples);
  return FileBytes(name);
}

std::string Message(const std::string& dir, uint16_t half_hz_step, const char* reason) {
  return "Can't write " + kalimbo::ToneFileName(dir, half_hz_step) + ": " + reason + "\r\n";
}

std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& [name, entry] : SnapshotOf(folder)) names.insert(name);
  return names;
}

// Waits until `count` files have been created in the folder.
bool AwaitCreations(int watch, int count) {
  alignas(inotify_event) char buffer[4096];
  while (count > 0) {
    const ssize_t got = ::read(watch, buffer, sizeof buffer);
    if (got <= 0) return false;
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->mask & IN_CREATE) --count;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return true;
}

// Ctrl-C right after a file was created, while it is most likely being
// written: many times over, since the moment is the system's.
TEST(KalimboInterrupted, LeavesOnlyWholeFilesOfFinishedSteps) {
  const std::string head = ToneFile(2).substr(0, 76);
  for (int round = 1; round <= 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ScratchDir dir;
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(::inotify_add_watch(watch, dir.path().c_str(), IN_CREATE), 0);
    ProgramRun run(kProgram, {dir.path(), "1", "2000"});
    ASSERT_TRUE(AwaitCreations(watch, 3 * round));
    run.Signal(SIGINT);
    const ProgramResult result = run.Finish();
    ::close(watch);

    EXPECT_EQ(result.exit_code, 255);
    EXPECT_EQ(result.output.substr(result.output.size() - 4), "^C\r\n");
    size_t whole = 0, unfinished = 0;
    for (const std::string& name : dir.Names()) {
      if (name[0] == '.') {  // hidden: never taken for a test file
        EXPECT_EQ(name.substr(name.size() - 5), ".part") << name;
        ++unfinished;
        continue;
      }
      const std::string bytes = FileBytes(dir / name);
      EXPECT_EQ(bytes.size(), kToneFileBytes) << name;
      EXPECT_EQ(bytes.substr(0, 76), head) << name;
      ++whole;
    }
    EXPECT_EQ(unfinished, 0u) << "Ctrl-C removes the file being written";
    // The files are those of the first steps, one after the other.
    for (uint16_t step = 2; step < 2 + whole; ++step)
      EXPECT_TRUE(dir.Names().count(kalimbo::ToneFileName("", step).substr(1))) << step;
    EXPECT_EQ(FileBytes(kalimbo::ToneFileName(dir.path(), static_cast<uint16_t>(1 + whole))),
              ToneFile(static_cast<uint16_t>(1 + whole)));
  }
}

TEST(KalimboDiskFills, FilesThatDoNotFitAreToldAndAnOlderOneKept) {
  ScratchDir dir;
  const std::string out = dir / "disk";
  // Twenty-five pages: the older file's one and two test files of eleven.
  SmallDisk disk(out, 25 * kPage);
  if (!disk.Problem().empty()) GTEST_SKIP() << disk.Problem();
  const std::string older(100, 'x');
  kalimbo::WriteBytes(out + "/hz6.wav", older);
  const ProgramResult result = ProgramRun(kProgram, {out, "4", "6"}).Finish();

  EXPECT_EQ(result.exit_code, 0);
  const char reason[] = "No space left on device";
  for (uint16_t step : {10, 11, 12})
    EXPECT_NE(result.output.find(Message(out, step, reason)), std::string::npos) << step;
  EXPECT_EQ(NamesIn(out), (std::set<std::string>{"hz4.wav", "hz4_5.wav", "hz6.wav"}));
  EXPECT_TRUE(FileBytes(out + "/hz4.wav") == ToneFile(8));
  EXPECT_TRUE(FileBytes(out + "/hz4_5.wav") == ToneFile(9));
  EXPECT_EQ(FileBytes(out + "/hz6.wav"), older);
}

TEST(KalimboDiskFills, AFileSizeLimitCostsNoOlderFile) {
  ScratchDir dir;
  const std::string older(100, 'x');
  kalimbo::WriteBytes(dir / "hz4.wav", older);
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  const rlimit small{1000, saved.rlim_max};
  const auto saved_handler = ::signal(SIGXFSZ, SIG_IGN);  // inherited: writes fail with EFBIG
  ::setrlimit(RLIMIT_FSIZE, &small);
  ProgramRun run(kProgram, {dir.path(), "4", "5"});
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, saved_handler);
  const ProgramResult result = run.Finish();

  EXPECT_EQ(result.exit_code, 0);
  for (uint16_t step = 8; step <= 10; ++step)
    EXPECT_NE(result.output.find(Message(dir.path(), step, "File too large")), std::string::npos) << step;
  EXPECT_EQ(dir.Names(), std::set<std::string>{"hz4.wav"});
  EXPECT_EQ(FileBytes(dir / "hz4.wav"), older);
}

}  // namespace
}  // namespace hardening
