// A long input's copy made while pass 1 runs must end as the very copy the
// straightforward pass 2 writes from the bytes found at pass 2, whatever
// changed since the copy was taken: it is completed only where nothing did.
#include "analysis/copy_behind.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "analysis/level_statistics.h"
#include "analysis/marked_copy_file.h"
#include "analysis/passes.h"
#include "analysis/reference.h"
#include "tests/analysis/analysis_fixture.h"
#include "tests/analysis/files_fixture.h"
#include "tests/analysis/test_signal.h"
#include "tests/platform/temp_directory.h"

namespace analysis {
namespace {

template <class A>
class CopyBehindTest : public FilesTest<A> {};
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
  };
  const Case cases[] = {
      {"unchanged", input, true},
      {"a byte of the head", changed(100), false},
      {"a byte of a block in the middle", changed(14336 + 150 * 4096 + 7), false},
      {"the last byte", changed(input.size() - 1), false},
      {"grown by a byte", input + "x", false},
      {"cut by a byte", input.substr(0, input.size() - 1), false},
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
      EXPECT_EQ(asked->Complete(in, out_path, b.tremor_track, frames, threshold_index), c.completed);
      asked.reset();
      ASSERT_TRUE(in.OpenRead(in_path));
      const CopyOutcome outcome =
          WriteMarkedCopyFile<A>(in, out_path, b, frames, threshold_index, {}, std::move(taken));
      ASSERT_EQ(outcome.failed, CopyStep::kDone) << outcome.reason;

      platform::RawFile reference_in, reference_out;
      ASSERT_TRUE(reference_in.OpenRead(in_path));
      ASSERT_TRUE(reference_out.Create(this->dir_ / "reference.vsa"));
      ASSERT_TRUE(RunPass2Reference<A>(reference_in, reference_out, b, frames, threshold_index, {}));
      ASSERT_TRUE(reference_out.Close());
      EXPECT_TRUE(this->dir_.Read("in.vsa") == this->dir_.Read("reference.vsa"));
      EXPECT_EQ(this->dir_.Read("in.vsa").size(), c.at_pass2.size());
    }
  }
}

}  // namespace
}  // namespace analysis
