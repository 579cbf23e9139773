/*
 * Tests kit::IsDirectory on a temporary folder holding one file, made before the test and removed
 * after it.
 */
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "kit/console_kit.h"

namespace {

class IsDirectoryTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name into this array, so it cannot be a string literal.
    char pattern[] = "/tmp/is_directory_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    std::ofstream(root_ + "/plain.txt") << "x";
  }
  void TearDown() override {
    ::unlink((root_ + "/plain.txt").c_str());
    ::rmdir(root_.c_str());
  }
  std::string root_;
};

TEST_F(IsDirectoryTest, AnswersForEachKindOfPath) {
  const struct {
    std::string path;
    bool is_directory;
  } cases[] = {
      {root_, true},
      {root_ + "//", true},
      {root_ + "/plain.txt", false},
      {root_ + "/plain.txt/", false},
      {root_ + "/missing/child", false},
      {"", true},  // the root
      {"/", true},
      {"///", true},
  };
  // Slashes at the end change no answer: a file stays a file, and the empty path counts as "/".
  for (const auto& c : cases) {
    EXPECT_EQ(kit::IsDirectory(c.path), c.is_directory) << '"' << c.path << '"';
  }
}

}  // namespace
