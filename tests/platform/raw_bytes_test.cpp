// Every byte passes the file layer unchanged: no line ends made or taken, no
// end of file at Ctrl-Z (0x1A), no end of text at a zero byte; also where a
// C runtime would open files in text mode.
#include <gtest/gtest.h>

#include <string>

#include "platform/raw_file.h"
#include "platform/whole_file.h"
#include "temp_directory.h"

namespace {

using platform::RawFile;

// The length is given because the text holds zero bytes, where a plain C string would end. The 18
// takes in the literal's closing zero, so it must change along with the text.
const std::string kAwkward("\r\n-\n-\r-\x1a-\0-\r\r\n\x1a\n\0", 18);

std::string ReadWhole(const std::string& path) {
  RawFile file;
  EXPECT_TRUE(file.OpenRead(path)) << file.ErrorText();
  // 72 bytes, more than any file read here should hold, so bytes added on the way show up instead
  // of being cut off.
  std::string bytes(4 * kAwkward.size(), '?');
  bytes.resize(file.Read(bytes.data(), bytes.size()));
  EXPECT_FALSE(file.Failed()) << file.ErrorText();
  return bytes;
}

TEST(RawBytes, PassWriteReadAppendAndReadAtUnchanged) {
  TempDirectory dir;
  RawFile file;
  ASSERT_TRUE(file.Create(dir / "bytes"));
  ASSERT_TRUE(file.Write(kAwkward.data(), kAwkward.size()));
  ASSERT_TRUE(file.Close());
  EXPECT_EQ(ReadWhole(dir / "bytes"), kAwkward);

  // The same object opens the file again after Close. From here there are two copies of 18 bytes,
  // and ReadAt at offset 18 must deliver the second.
  ASSERT_TRUE(file.OpenAppend(dir / "bytes"));
  ASSERT_TRUE(file.Write(kAwkward.data(), kAwkward.size()));
  uint64_t size = 0;
  ASSERT_TRUE(file.Size(size));
  EXPECT_EQ(size, 2 * kAwkward.size());
  std::string tail(kAwkward.size(), '?');
  size_t delivered = 0;
  ASSERT_TRUE(file.ReadAt(kAwkward.size(), tail.data(), tail.size(), delivered));
  EXPECT_EQ(tail.substr(0, delivered), kAwkward);
  // Leaves 21 bytes. The next write must land at this new end, not at the old offset 36, which
  // would leave a gap of zeros.
  ASSERT_TRUE(file.Truncate(kAwkward.size() + 3));
  ASSERT_TRUE(file.Write("\x1a", 1));
  ASSERT_TRUE(file.Close());
  EXPECT_EQ(ReadWhole(dir / "bytes"), kAwkward + kAwkward.substr(0, 3) + "\x1a");
}

TEST(RawBytes, AnInMemoryFileReadsBackEveryByteFromTheFirst) {
  const std::string bytes = std::string("RIFF\0\0", 6) + std::string(100000, 'x') + kAwkward + "end";
  RawFile file;
  ASSERT_TRUE(file.OpenInMemory(bytes.data(), bytes.size())) << file.ErrorText();
  uint64_t size = 0;
  ASSERT_TRUE(file.Size(size));
  EXPECT_EQ(size, bytes.size());
  // Ten bytes more than the file has, so the read must stop at the end by itself and report the
  // true count.
  std::string back(bytes.size() + 10, '?');
  EXPECT_EQ(file.Read(&back[0], back.size()), bytes.size());
  back.resize(bytes.size());
  EXPECT_TRUE(back == bytes);
  EXPECT_FALSE(file.Failed());
}

TEST(RawBytes, PassAWholeFileUnchanged) {
  TempDirectory dir;
  std::string reason;
  // The pieces must follow each other with nothing between them: 18 bytes and then 1.
  ASSERT_TRUE(platform::WriteWholeFile(dir / "whole", {{kAwkward.data(), kAwkward.size()}, {"\n", 1}}, reason))
      << reason;
  EXPECT_EQ(ReadWhole(dir / "whole"), kAwkward + "\n");
}

}  // namespace
