// Recordings opened side by side (the converter's -j, the decoding ahead)
// each get their own reason for a refusal: libsndfile keeps the reason in
// one variable that every open sets.

#include <gtest/gtest.h>
#include <sndfile.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "recording/sound_source.h"
#include "tests/platform/temp_directory.h"
#include "tests/recording/sound_files.h"

namespace prep_test {
namespace {

std::string OpenReason(const std::string& bytes) {
  recording::SoundSource source;
  std::string reason;
  return source.OpenBytes(bytes.data(), bytes.size(), reason) ? "" : reason;
}

TEST(OpenReasons, EachOpenSideBySideTellsItsOwn) {
  TempDirectory dir;
  ASSERT_TRUE(WriteSound(dir / "whole.opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, 16000, 1,
                         Sine(16000, 440, 16000, 0.5)));
  ASSERT_TRUE(WriteSound(dir / "good.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1,
                         Sine(800, 440, 8000, 0.5)));
  const std::string whole = dir.Read("whole.opus"), good = dir.Read("good.wav");
  const std::string cut = whole.substr(0, whole.size() / 2);
  const std::string alone = OpenReason(cut);
  ASSERT_NE(alone, "");
  ASSERT_EQ(OpenReason(good), "");

  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) {
        if (OpenReason(cut) != alone) ++wrong;
        if (OpenReason(good) != "") ++wrong;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0) << "refusals told with another open's reason; alone: " << alone;
}

}  // namespace
}  // namespace prep_test
