/*
 * Checks on real files how paths are compared for identity, tested for existence, removed and
 * renamed. The fixture supplies a fresh directory for each test. The rename test also compares the
 * number of open descriptors with a count taken beforehand, and allows some time for it to fall
 * back, since a replaced file may be released after the call has returned.
 */
#include "platform/file_queries.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "temp_directory.h"

namespace {

// Listing the folder takes a descriptor of its own, which is counted in each call alike. Only the
// comparison of two counts means something, not a single number.
size_t OpenDescriptors() {
  size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) count += entry.exists() ? 1 : 0;
  return count;
}

// What is let go later is let go soon.
bool DescriptorsComeBackTo(size_t count) {
  // Gives up after 500 waits of 10 ms, about five seconds. The count must match exactly, so one
  // that is too low fails as well.
  for (int wait = 0; wait < 500 && OpenDescriptors() != count; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return OpenDescriptors() == count;
}

class FileQueriesTest : public testing::Test {
 protected:
  // With an empty path, dir_ / "in.wav" would become "/in.wav", so the test must stop here before
  // it writes to the root.
  void SetUp() override { ASSERT_FALSE(dir_.path().empty()); }
  TempDirectory dir_;
};

// in.wav and other.wav hold the same byte, so comparing contents would give the wrong answer; the
// hard link, the symbolic link and the "/./" spelling all lead to one inode.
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
  // A missing file is not even the same as itself. Its identity is nullopt, and two of those
  // compare equal, so SameFile cannot rest on that comparison alone.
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
  // Nothing is left to remove the second time, and that counts as failure.
  EXPECT_FALSE(platform::RemoveFile(dir_ / "zolva-log.txt"));
}

// The rename holds what it replaces until after it: whatever stands there,
// it opens nothing (a FIFO without a writer would keep it waiting) and
// leaves no handle behind.
TEST_F(FileQueriesTest, RenameFileReplacesWhateverStandsThereAndHoldsNothing) {
  dir_.Write("older", "older bytes");
  // Two cases make the target another way to reach this file. Its bytes must survive, which shows
  // that the rename replaces the name and does not write through it.
  const std::string older = dir_ / "older";
  const struct {
    const char* name;
    // Returns 0 on success like the system calls it wraps, so the case that puts nothing there
    // returns 0 too.
    std::function<int(const std::string&)> put_there;
    bool renamed;
  } cases[] = {
      {"nothing", [](const std::string&) { return 0; }, true},
      {"a second name of a file", [&](const std::string& at) { return ::link(older.c_str(), at.c_str()); }, true},
      {"a FIFO", [](const std::string& at) { return ::mkfifo(at.c_str(), 0644); }, true},
      {"a link to a file", [&](const std::string& at) { return ::symlink(older.c_str(), at.c_str()); }, true},
      {"a folder", [](const std::string& at) { return ::mkdir(at.c_str(), 0755); }, false},
  };
  // Taken before the first rename, so a handle left by one case also shows in the cases after it.
  const size_t descriptors = OpenDescriptors();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string from = dir_ / "new", to = dir_ / "to";
    // Clears what the case before left at the target; for a link this removes the link, not the
    // file it leads to.
    std::filesystem::remove_all(to);
    dir_.Write("new", "new bytes");
    ASSERT_EQ(c.put_there(to), 0);
    std::string reason;
    EXPECT_EQ(platform::RenameFile(from, to, reason), c.renamed);
    if (c.renamed) {
      EXPECT_EQ(dir_.Read("to"), "new bytes");
      EXPECT_FALSE(std::filesystem::exists(from));
    } else {
      EXPECT_FALSE(reason.empty());
      EXPECT_TRUE(std::filesystem::is_directory(to));
      // Checked at once, without the wait: a refused rename has replaced nothing.
      EXPECT_EQ(OpenDescriptors(), descriptors);  // nothing to let go later
    }
    EXPECT_EQ(dir_.Read("older"), "older bytes");
    EXPECT_TRUE(DescriptorsComeBackTo(descriptors));
  }
}

}  // namespace
