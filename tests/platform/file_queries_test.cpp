#include "platform/file_queries.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "temp_directory.h"

namespace {

class FileQueriesTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir_.path().empty()); }
  TempDirectory dir_;
};

TEST_F(FileQueriesTest, SameFileByDeviceAndInode) {
  dir_.Write("in.wav", "x");
  dir_.Write("other.wav", "x");
  ASSERT_EQ(::link((dir_ / "in.wav").c_str(), (dir_ / "hard.wav").c_str()), 0);
  ASSERT_EQ(::symlink("in.wav", (dir_ / "soft.wav").c_str()), 0);
  EXPECT_TRUE(platform::SameFile(dir_ / "in.wav", dir_ / "in.wav"));
  EXPECT_TRUE(platform::SameFile(dir_ / "in.wav", dir_.path() + "/./in.wav"));
  EXPECT_TRUE(platform::SameFile(dir_ / "in.wav", dir_ / "hard.wav"));
  EXPECT_TRUE(platform::SameFile(dir_ / "soft.wav", dir_ / "in.wav"));
  EXPECT_FALSE(platform::SameFile(dir_ / "in.wav", dir_ / "other.wav"));
  EXPECT_FALSE(platform::SameFile(dir_ / "in.wav", dir_ / "missing.wav"));
  EXPECT_FALSE(platform::SameFile(dir_ / "missing.wav", dir_ / "missing.wav"));
  EXPECT_EQ(platform::IdentityOf(dir_ / "hard.wav"), platform::IdentityOf(dir_ / "in.wav"));
  EXPECT_FALSE(platform::IdentityOf(dir_ / "other.wav") == platform::IdentityOf(dir_ / "in.wav"));
  EXPECT_EQ(platform::IdentityOf(dir_ / "missing.wav"), std::nullopt);
}

TEST_F(FileQueriesTest, OrdinaryFileExistsAndRemoveFile) {
  dir_.Write("zolva-log.txt", "");
  ASSERT_EQ(::mkdir((dir_ / "folder").c_str(), 0755), 0);
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0644), 0);
  EXPECT_TRUE(platform::OrdinaryFileExists(dir_ / "zolva-log.txt"));
  EXPECT_FALSE(platform::OrdinaryFileExists(dir_ / "folder"));
  EXPECT_FALSE(platform::OrdinaryFileExists(dir_ / "fifo"));
  EXPECT_FALSE(platform::OrdinaryFileExists(dir_ / "missing"));
  EXPECT_TRUE(platform::RemoveFile(dir_ / "zolva-log.txt"));
  EXPECT_FALSE(platform::OrdinaryFileExists(dir_ / "zolva-log.txt"));
  EXPECT_FALSE(platform::RemoveFile(dir_ / "zolva-log.txt"));
}

}  // namespace
