// A long input's copy made while pass 1 runs must end as the very copy the
// straightforward pass 2 writes from the bytes found at pass 2, whatever
// changed since the copy was taken: it is completed only where nothing did.
#include "analysis/copy_behind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "analysis/level_statistics.h"
#include "analysis/marked_copy_file.h"
#include "analysis/passes.h"
#include "analysis/reference.h"
#include "platform/processors.h"
#include "tests/analysis/analysis_fixture.h"
#include "tests/analysis/files_fixture.h"
#include "tests/analysis/test_signal.h"
#include "tests/platform/temp_directory.h"

namespace analysis {
namespace {

template <class A>
class CopyBehindTest : public FilesTest<A> {
 protected:
  // The straightforward pass 2's copy of the input at in_path, by the tremor
  // track in the buffers.
  std::string ReferenceCopy(const std::string& in_path, uint16_t frames, uint16_t threshold_index) {
    platform::RawFile in, out;
    const bool written = in.OpenRead(in_path) && out.Create(this->dir_ / "reference.vsa") &&
                         RunPass2Reference<A>(in, out, this->owner_.get(), frames, threshold_index, {}) &&
                         out.Close();
    EXPECT_TRUE(written);
    return this->dir_.Read("reference.vsa");
  }
};
TYPED_TEST_SUITE(CopyBehindTest, Arithmetics, ArithmeticName);

TYPED_TEST(CopyBehindTest, IsCompletedOnlyWhereTheInputStillHoldsTheBytesCopied) {
  using A = TypeParam;
  AnalysisBuffers& b = this->owner_.get();
  // 300 frames and an odd tail, loud enough near 10 Hz for some to be marked.
  const std::string input =
      SampleBytes(Mix(16384 + 300 * 2048 + 700, {{9.7, 1800}, {140, 5000}, {420, 1500}}, 1200.0, 51)).substr(1);
  const auto changed = [&](size_t at) {
    std::string bytes = input;
    bytes[at] ^= 0x21;
    return bytes;
  };
  struct Case {
    const char* name;
    std::string at_pass2;
    bool completed;
    int changed_block;  // whose marking takes the change in, or -1
  };
  const Case cases[] = {
      {"unchanged", input, true, -1},
      {"a byte of the head", changed(100), false, -1},
      {"a byte of a block in the middle", changed(14336 + 150 * 4096 + 7), false, 150},
      {"the last byte", changed(input.size() - 1), false, -1},
      {"grown by a byte", input + "x", false, -1},
      {"cut by a byte", input.substr(0, input.size() - 1), false, -1},
  };
  for (const Threshold& threshold : {Threshold{false, 0, 0}, Threshold{true, 80, 0}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << ", threshold index " << threshold.index);
      this->dir_.Write("in.raw", input);
      const std::string in_path = this->dir_ / "in.raw", out_path = this->dir_ / "in.vsa";
      // One to ask whether it is completed, one for pass 2 to take.
      auto asked = std::make_unique<CopyBehind<A>>(in_path, out_path);
      auto taken = std::make_unique<CopyBehind<A>>(in_path, out_path);
      ASSERT_TRUE(asked->AwaitCopy());
      ASSERT_TRUE(taken->AwaitCopy());
      this->dir_.Write("in.raw", c.at_pass2);

      platform::RawFile in;
      ASSERT_TRUE(in.OpenRead(in_path));
      const uint16_t frames = RunPass1<A>(in, b, {});
      const uint16_t threshold_index =
          FileStatistics<A>(frames, b.tremor_track, b.level_track, threshold).threshold_index;
      ASSERT_TRUE(in.OpenRead(in_path));
      // A marked block is marked from the input as it is at pass 2.
      const bool marked = c.changed_block >= 0 && b.tremor_track[c.changed_block] >= threshold_index;
      EXPECT_EQ(asked->Complete(in, out_path, b.tremor_track, frames, threshold_index), c.completed || marked);
      asked.reset();
      ASSERT_TRUE(in.OpenRead(in_path));
      const CopyOutcome outcome =
          WriteMarkedCopyFile<A>(in, out_path, b, frames, threshold_index, {}, std::move(taken));
      ASSERT_EQ(outcome.failed, CopyStep::kDone) << outcome.reason;

      EXPECT_TRUE(this->dir_.Read("in.vsa") == this->ReferenceCopy(in_path, frames, threshold_index));
      EXPECT_EQ(this->dir_.Read("in.vsa").size(), c.at_pass2.size());
    }
  }
}

// The marked blocks are read, marked and written in runs and in parts, one
// per processor, the others compared: whatever the pattern of marks, at the
// edges of runs and of parts, the copy completed is pass 2's.
TYPED_TEST(CopyBehindTest, MarksEveryPatternOfBlocksAsPass2Does) {
  using A = TypeParam;
  AnalysisBuffers& b = this->owner_.get();
  // Parts longer than two of the longest runs, and an odd last part.
  const unsigned parts = std::max(1u, platform::UsableProcessors());
  const uint16_t frames = uint16_t(std::min<unsigned>(kMaxFrames, 2 * kMarkedRunBlocks * parts + 37));
  std::string input(kFrameBytes + size_t(frames - 1) * kBlockBytes + 700, '\0');
  std::mt19937 random(7);
  for (char& byte : input) byte = char(random());  // loud enough to saturate either way
  const uint16_t threshold_index = 20;
  const auto marked_where = [&](const std::function<bool(unsigned)>& marked) {
    std::vector<uint16_t> track(frames);
    for (unsigned i = 0; i < frames; ++i)
      track[i] = uint16_t(marked(i) ? threshold_index + i % 21 : i % threshold_index);
    return track;
  };
  // Runs one short of, as long as and one longer than a run read at once,
  // and twice that, each after one unmarked block.
  const auto runs_around_the_longest = [&](unsigned i) {
    const unsigned lengths[] = {kMarkedRunBlocks - 1u, kMarkedRunBlocks, kMarkedRunBlocks + 1u, 2u * kMarkedRunBlocks};
    unsigned at = 0;
    for (unsigned k = 0;; ++k) {
      const unsigned length = lengths[k % 4];
      if (i == at) return false;
      if (i <= at + length) return true;
      at += length + 1;
    }
  };
  const struct {
    const char* name;
    std::vector<uint16_t> track;
  } cases[] = {
      {"none", marked_where([](unsigned) { return false; })},
      {"every one", marked_where([](unsigned) { return true; })},
      {"the first and the last", marked_where([&](unsigned i) { return i == 0 || i + 1u == frames; })},
      {"every other", marked_where([](unsigned i) { return i % 2 == 1; })},
      {"runs around the longest read at once", marked_where(runs_around_the_longest)},
  };
  this->dir_.Write("in.raw", input);
  const std::string in_path = this->dir_ / "in.raw", out_path = this->dir_ / "in.vsa";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::copy(c.track.begin(), c.track.end(), b.tremor_track);
    CopyBehind<A> copy(in_path, out_path);
    ASSERT_TRUE(copy.AwaitCopy());
    platform::RawFile in;
    ASSERT_TRUE(in.OpenRead(in_path));
    ASSERT_TRUE(copy.Complete(in, out_path, b.tremor_track, frames, threshold_index));
    ASSERT_TRUE(copy.File().Commit());

    EXPECT_TRUE(this->dir_.Read("in.vsa") == this->ReferenceCopy(in_path, frames, threshold_index));
  }

  // Changed after the copy was taken: a marked block is marked from the
  // input as it is at pass 2, any other byte that differs refuses the copy.
  const std::vector<uint16_t>& every_other = cases[3].track;
  std::copy(every_other.begin(), every_other.end(), b.tremor_track);
  const auto block = [](unsigned i) { return kHeadBytes + size_t(i) * kBlockBytes; };
  const unsigned last_marked = (frames - 1u) % 2 == 1 ? frames - 1u : frames - 2u;
  const struct {
    const char* name;
    size_t at;
    bool completed;
  } changes[] = {
      {"the first byte of a marked block", block(1), true},
      {"the last byte of the last marked block", block(last_marked + 1) - 1, true},
      {"the last byte of an unmarked block", block(3) - 1, false},
      {"a byte of the head", 5, false},
      {"a byte of the tail", input.size() - 1, false},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    this->dir_.Write("in.raw", input);
    CopyBehind<A> copy(in_path, out_path);
    ASSERT_TRUE(copy.AwaitCopy());
    std::string at_pass2 = input;
    at_pass2[c.at] ^= 0x40;
    this->dir_.Write("in.raw", at_pass2);
    platform::RawFile in;
    ASSERT_TRUE(in.OpenRead(in_path));
    ASSERT_EQ(copy.Complete(in, out_path, b.tremor_track, frames, threshold_index), c.completed);
    if (!c.completed) continue;
    ASSERT_TRUE(copy.File().Commit());
    EXPECT_TRUE(this->dir_.Read("in.vsa") == this->ReferenceCopy(in_path, frames, threshold_index));
  }
}

}  // namespace
}  // namespace analysis
