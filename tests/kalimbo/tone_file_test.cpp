/*
 * Checks the names given to tone files, and the bytes and error results that come from writing
 * one. The fixture holds a fresh scratch folder, a header and a fixed sample pattern, and
 * Expected() serialises the last two by hand, so a written file can be compared whole.
 */
#include "kalimbo/tone_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>

#include "scratch_dir.h"

namespace kalimbo {
namespace {

// A step is half a hertz, so 9 becomes 4_5. One slash is added whatever the path ends in, so "a/"
// gives "a//".
TEST(ToneFileName, WholeHertzThenHalf) {
  struct Case {
    std::string path;
    uint16_t step;
    std::string name;
  } cases[] = {
      {"out", 8, "out/hz4.wav"},       {"out", 9, "out/hz4_5.wav"},
      {"out", 2, "out/hz1.wav"},       {"out", 20, "out/hz10.wav"},
      {"out", 10998, "out/hz5499.wav"}, {"", 8, "/hz4.wav"},
      {"a/", 201, "a//hz100_5.wav"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToneFileName(c.path, c.step), c.name);
}

class ToneFileTest : public ::testing::Test {
 protected:
  ToneFileTest() {
    // Past i = 1426 the value leaves the 16-bit range and the cast wraps it, so both signs occur
    // and both bytes vary.
    for (int i = 0; i < tone::kToneSampleCount; ++i) samples_[i] = static_cast<int16_t>(i * 37 - 20000);
  }
  std::string Expected() const {
    std::string bytes(reinterpret_cast<const char*>(header_.data()), header_.size());
    for (int16_t s : samples_) {
      bytes += static_cast<char>(s & 0xFF);
      bytes += static_cast<char>((s >> 8) & 0xFF);
    }
    return bytes;
  }

  ScratchDir dir_;
  tone::ToneHeader header_ = tone::FillToneHeader();
  tone::ToneSamples samples_;
};

TEST_F(ToneFileTest, HeaderThenLittleEndianSamplesReplacingAnOlderFile) {
  const std::string name = dir_ / "hz4.wav";
  // Longer than the 44176 bytes to come, so a file that was not truncated would show its old tail.
  WriteBytes(name, std::string(100000, 'x'));
  const WriteResult result = WriteToneFile(name, header_, samples_);
  EXPECT_TRUE(result.ok) << result.reason;
  const std::string bytes = FileBytes(name);
  EXPECT_EQ(bytes.size(), 44176u);
  EXPECT_EQ(bytes, Expected());
}

TEST_F(ToneFileTest, UncreatableFileGivesTheSystemsReason) {
  const WriteResult result = WriteToneFile(dir_ / "missing/hz4.wav", header_, samples_);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.reason, std::strerror(ENOENT));
}

// A file size limit below 44176 bytes makes the writes fail part way.
TEST_F(ToneFileTest, ShortFileIsRemoved) {
  const std::string name = dir_ / "hz4.wav";
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Going over the limit raises SIGXFSZ, which ends the process by default; when it is ignored,
  // the write fails with EFBIG instead.
  const auto saved_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit drops, so the saved one can be set again without privileges.
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const WriteResult result = WriteToneFile(name, header_, samples_);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, saved_handler);

  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.reason, std::strerror(EFBIG));
  EXPECT_TRUE(dir_.Names().empty());
}

}  // namespace
}  // namespace kalimbo
