/*
 * Checks the file class against the system itself: what it opens, which error text it keeps, how
 * it locks, and where its writes land. Files are prepared and read back through the fixture's
 * directory or direct system calls, so the class is not its own witness. Most results are read
 * back only after Close.
 */
#include "platform/raw_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/file_queries.h"
#include "temp_directory.h"

namespace {

using platform::RawFile;

class RawFileTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir_.path().empty()); }
  TempDirectory dir_;
};

TEST_F(RawFileTest, ReadsAnInputWithoutChangingIt) {
  dir_.Write("in.raw", "0123456789");
  // Read-only for everyone, so for an ordinary user an OpenRead that also asked for write access
  // would fail.
  ASSERT_EQ(::chmod((dir_ / "in.raw").c_str(), 0444), 0);
  RawFile input;
  ASSERT_TRUE(input.OpenRead(dir_ / "in.raw"));
  char buffer[8];
  // The file has 10 bytes: the first read fills the buffer with 8 and the second gets the
  // remaining 2.
  EXPECT_EQ(input.Read(buffer, 8), 8u);
  EXPECT_EQ(input.Read(buffer, 8), 2u) << "fewer bytes at the end";
  EXPECT_FALSE(input.Failed()) << "the end of a file is no failure";
  EXPECT_FALSE(input.Write("x", 1));
  EXPECT_EQ(input.ErrorText(), "Bad file descriptor");
  EXPECT_TRUE(input.Close());
  EXPECT_EQ(dir_.Read("in.raw"), "0123456789");
}

// Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends. Links are
// judged by what they lead to: the one to a file opens, the one to the device does not.
TEST_F(RawFileTest, ReadsRegularFilesOnlyAndNeverWaits) {
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0666), 0);
  ASSERT_EQ(::mkdir((dir_ / "folder").c_str(), 0777), 0);
  ASSERT_EQ(::symlink("/dev/zero", (dir_ / "endless").c_str()), 0);
  dir_.Write("file", "x");
  ASSERT_EQ(::symlink("file", (dir_ / "link").c_str()), 0);
  for (const char* name : {"fifo", "folder", "endless"}) {
    RawFile input;
    EXPECT_FALSE(input.OpenRead(dir_ / name)) << name;
    EXPECT_EQ(input.ErrorText(), "Not a regular file") << name;
  }
  RawFile linked;
  EXPECT_TRUE(linked.OpenRead(dir_ / "link"));
}

TEST_F(RawFileTest, LockIsExclusiveAcrossOpenings) {
  dir_.Write("log", "");
  RawFile first, second;
  ASSERT_TRUE(first.OpenAppend(dir_ / "log"));
  ASSERT_TRUE(second.OpenAppend(dir_ / "log"));
  ASSERT_TRUE(first.Lock());
  // flock locks belong to the open file description: a second opening waits.
  const int other = ::open((dir_ / "log").c_str(), O_RDONLY | O_CLOEXEC);
  EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
  ::close(other);
  // Closing gives up the lock, and must come before second.Lock(), which needs it.
  ASSERT_TRUE(first.Close());
  EXPECT_TRUE(second.Lock());
}

// One object goes through several failed opens, and each must leave its own reason; the last
// differs from those before it, so a stale text would show.
TEST_F(RawFileTest, FailuresKeepTheSystemsReason) {
  RawFile file;
  EXPECT_FALSE(file.OpenRead(dir_ / "missing.raw"));
  EXPECT_TRUE(file.Failed());
  EXPECT_EQ(file.ErrorText(), "No such file or directory");
  char byte;
  // Reading with no file open delivers 0 bytes.
  EXPECT_EQ(file.Read(&byte, 1), 0u);
  EXPECT_FALSE(file.Create(dir_ / "no/such/dir.vsa"));
  EXPECT_EQ(file.ErrorText(), "No such file or directory");
  EXPECT_FALSE(file.Create(dir_.path()));
  EXPECT_EQ(file.ErrorText(), "Is a directory");
}

TEST_F(RawFileTest, CreateTruncatesWithModeLessUmask) {
  dir_.Write("out.vsa", "old contents");
  // Without a umask the whole 0666 shows; with one, exactly its bits go.
  const struct {
    mode_t umask;
    // 0666 without the bits of 027 is 0640: the group loses write, others lose everything.
    mode_t mode;
  } cases[] = {{0, 0666}, {027, 0640}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.umask);
    // Each case needs a new name, because the mode is applied only when a file comes into being.
    const std::string name = dir_ / ("new" + std::to_string(c.umask) + ".vsa");
    // The umask belongs to the whole process, so it is restored before an assertion can leave the
    // test.
    const mode_t previous = ::umask(c.umask);
    RawFile created;
    const bool made = created.Create(name);
    ::umask(previous);
    ASSERT_TRUE(made);
    struct stat status;
    ASSERT_EQ(::stat(name.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, c.mode);
  }

  RawFile replaced;
  ASSERT_TRUE(replaced.Create(dir_ / "out.vsa"));
  // Shorter than the old text: without truncation the file would read "new contents".
  ASSERT_TRUE(replaced.Write("new", 3));
  ASSERT_TRUE(replaced.Close());
  EXPECT_EQ(dir_.Read("out.vsa"), "new");
}

TEST_F(RawFileTest, AppendOpensExistingFilesOnlyAndWritesAtTheEnd) {
  RawFile log;
  EXPECT_FALSE(log.OpenAppend(dir_ / "zolva-log.txt"));
  EXPECT_FALSE(platform::OrdinaryFileExists(dir_ / "zolva-log.txt")) << "append must not create";

  dir_.Write("zolva-log.txt", "entry\x1a");
  ASSERT_TRUE(log.OpenAppend(dir_ / "zolva-log.txt"));
  uint64_t size = 0;
  ASSERT_TRUE(log.Size(size));
  EXPECT_EQ(size, 6u);
  char last = 0;
  size_t delivered = 0;
  // Offset 5 holds the last of the 6 bytes. Cutting the file there and writing the line end puts
  // "\r\n" in the place of the 0x1A.
  ASSERT_TRUE(log.ReadAt(size - 1, &last, 1, delivered));
  EXPECT_EQ(delivered, 1u);
  EXPECT_EQ(last, '\x1a');
  ASSERT_TRUE(log.Truncate(size - 1));
  ASSERT_TRUE(log.Write("\r\n", 2));
  ASSERT_TRUE(log.Close());
  EXPECT_EQ(dir_.Read("zolva-log.txt"), "entry\r\n");
}

// Goes through both move construction and move assignment. The descriptor must pass along and stay
// open, with the source left closed, or the write through the last owner would fail.
TEST_F(RawFileTest, MovedFileKeepsItsDescriptor) {
  RawFile first;
  ASSERT_TRUE(first.Create(dir_ / "moved.vsa"));
  RawFile second(std::move(first));
  EXPECT_FALSE(first.IsOpen());
  RawFile third;
  third = std::move(second);
  EXPECT_TRUE(third.Write("abc", 3));
  EXPECT_TRUE(third.Close());
  EXPECT_EQ(dir_.Read("moved.vsa"), "abc");
}

}  // namespace
