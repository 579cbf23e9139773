// The Windows file services where they differ from POSIX ones: attributes
// for hidden and system files, drive roots, identity by volume and file
// index, renaming over an existing name, devices that are no files, locks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/console_kit.h"
#include "kit/output_claims.h"
#include "platform/directory_search.h"
#include "platform/file_queries.h"
#include "platform/raw_file.h"
#include "platform/unfinished_file.h"
#include "platform/whole_file.h"
#include "platform/windows/windows_api.h"
#include "temp_directory.h"

namespace {

using platform::RawFile;

// Puts a backslash between folder and name. An empty name gives the folder's path with a trailing
// backslash, which the search test uses as a pattern that finds nothing.
std::string Native(const TempDirectory& dir, const std::string& name) { return dir.path() + "\\" + name; }

// INVALID_FILE_ATTRIBUTES has every bit set, so without the first comparison a missing file would
// seem to have whatever attribute is asked for.
bool HasAttribute(const std::string& path, DWORD attribute) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & attribute) != 0;
}

// Joins name and size as "A.WAV:5", so that one comparison of vectors covers the names, the sizes
// and the order.
std::vector<std::string> SearchAll(const std::string& pattern) {
  std::vector<std::string> names;
  platform::DirectorySearch search(pattern);
  platform::FoundFile found;
  while (search.Next(found)) names.push_back(found.name + ":" + std::to_string(found.size));
  return names;
}

TEST(WindowsFiles, SearchFindsOrdinaryFilesInByteOrderWhateverTheCase) {
  TempDirectory dir;
  // Each file holds its own name as text, so its size is the length of the name: 5 for b.wav, 12
  // for readonly.wav.
  for (const char* name : {"b.wav", "A.WAV", "c.wav", "hidden.wav", "system.wav", "readonly.wav"})
    dir.Write(name, name);
  CreateDirectoryA(Native(dir, "folder.wav").c_str(), nullptr);
  SetFileAttributesA(Native(dir, "hidden.wav").c_str(), FILE_ATTRIBUTE_HIDDEN);
  SetFileAttributesA(Native(dir, "system.wav").c_str(), FILE_ATTRIBUTE_SYSTEM);
  SetFileAttributesA(Native(dir, "readonly.wav").c_str(), FILE_ATTRIBUTE_READONLY);
  // The hidden file, the system file and the folder are absent though their names match the
  // pattern; being read-only does not keep a file out.
  const std::vector<std::string> expected = {"A.WAV:5", "b.wav:5", "c.wav:5", "readonly.wav:12"};
  EXPECT_EQ(SearchAll(Native(dir, "*.wav")), expected);
  EXPECT_EQ(SearchAll(dir / "*.WAV"), expected);
  EXPECT_EQ(SearchAll(Native(dir, "?.wav")), (std::vector<std::string>{"A.WAV:5", "b.wav:5", "c.wav:5"}));
  EXPECT_EQ(SearchAll(Native(dir, "")), std::vector<std::string>{});
  // Windows refuses to delete a read-only file, so the attribute is taken off before the folder is
  // cleaned up.
  SetFileAttributesA(Native(dir, "readonly.wav").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// An empty path and a bare drive count as folders, and repeated trailing separators do no harm. A
// trailing backslash does not turn a plain file into a folder.
TEST(WindowsFiles, DirectoryTestTakesDrivesRootsAndEitherSeparator) {
  TempDirectory dir;
  dir.Write("plain.txt", "x");
  const struct {
    std::string path;
    bool is_directory;
  } cases[] = {
      {"C:", true},
      {"C:\\", true},
      {"c:\\\\", true},
      {"\\", true},
      {"", true},
      {dir.path(), true},
      {dir.path() + "\\\\", true},
      {dir.path() + "/", true},
      {Native(dir, "plain.txt"), false},
      {Native(dir, "plain.txt\\"), false},
      {Native(dir, "missing\\child"), false},
  };
  for (const auto& c : cases) EXPECT_EQ(kit::IsDirectory(c.path), c.is_directory) << '"' << c.path << '"';
}

// The same file is reached by another case and through a "." component; a missing file is the same
// as nothing.
TEST(WindowsFiles, IdentityIsTheFileNotItsName) {
  TempDirectory dir;
  dir.Write("one.wav", "1");
  dir.Write("two.wav", "2");
  EXPECT_TRUE(platform::SameFile(Native(dir, "one.wav"), dir / "ONE.WAV"));
  EXPECT_TRUE(platform::SameFile(Native(dir, "one.wav"), dir.path() + "\\.\\one.wav"));
  EXPECT_FALSE(platform::SameFile(Native(dir, "one.wav"), Native(dir, "two.wav")));
  EXPECT_FALSE(platform::SameFile(Native(dir, "one.wav"), Native(dir, "missing.wav")));
  EXPECT_TRUE(platform::IdentityOf(Native(dir, "one.wav")) ==
              platform::IdentityOf(dir / "ONE.WAV"));
  // A run's outputs are refused by identity, so another spelling is no way past.
  const kit::OutputClaims claims({Native(dir, "one.wav")});
  EXPECT_TRUE(claims.Refusal(dir / "ONE.WAV").has_value());
  EXPECT_FALSE(claims.Refusal(Native(dir, "two.wav")).has_value());
}

TEST(WindowsFiles, AWholeFileReplacesAnOlderOneAndIsNotHidden) {
  TempDirectory dir;
  dir.Write("out.csv", "older");
  std::string reason;
  ASSERT_TRUE(platform::WriteWholeFile(Native(dir, "out.csv"), {{"newer", 5}}, reason)) << reason;
  EXPECT_EQ(dir.Read("out.csv"), "newer");
  EXPECT_FALSE(HasAttribute(Native(dir, "out.csv"), FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(dir.Names(), std::set<std::string>{"out.csv"});

  // The hidden attribute belongs to the unfinished name only: out.csv above went through
  // WriteWholeFile and must end without it.
  RawFile unfinished;
  ASSERT_TRUE(unfinished.Create(Native(dir, ".out.csv.part")));
  EXPECT_TRUE(HasAttribute(Native(dir, ".out.csv.part"), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(unfinished.Close());
  // The name now belongs to a hidden file, as after a run that was cut off. Windows denies
  // overwriting such a file unless the call asks for the hidden attribute again, so a plain create
  // would fail here.
  ASSERT_TRUE(unfinished.Create(Native(dir, ".out.csv.part"))) << "a hidden file is created again";
}

// The way out of a process (Ctrl-C's handler, EndProcess) removes the file
// while it is still open for writing; it is gone once the handle closes.
TEST(WindowsFiles, AnUnfinishedFileIsRemovedWhileStillOpen) {
  TempDirectory dir;
  dir.Write("a.vsa", "older");
  platform::UnfinishedMark mark;
  // The mark comes before the creation, so there is no moment when the file exists and
  // RemoveUnfinished does not know of it.
  mark.Mark(Native(dir, ".a.vsa.part"));
  RawFile file;
  ASSERT_TRUE(file.Create(Native(dir, ".a.vsa.part"))) << file.ErrorText();
  ASSERT_TRUE(file.Write("part", 4));
  platform::RemoveUnfinished();
  ASSERT_TRUE(file.Close());
  EXPECT_EQ(dir.Names(), std::set<std::string>{"a.vsa"});
  EXPECT_EQ(dir.Read("a.vsa"), "older");
}

TEST(WindowsFiles, DevicesAndFoldersAreNoInputs) {
  TempDirectory dir;
  CreateDirectoryA(Native(dir, "folder").c_str(), nullptr);
  // Windows can open NUL like a file, so a successful open is not enough; the device and the
  // folder must both be refused with the same text.
  for (const std::string& path : {std::string("NUL"), Native(dir, "folder")}) {
    RawFile input;
    EXPECT_FALSE(input.OpenRead(path)) << path;
    EXPECT_EQ(input.ErrorText(), "Not a regular file") << path;
  }
}

TEST(WindowsFiles, TheLockKeepsOtherOpeningsOut) {
  TempDirectory dir;
  dir.Write("log", "entry");
  RawFile first;
  ASSERT_TRUE(first.OpenAppend(Native(dir, "log")));
  ASSERT_TRUE(first.Lock());
  // This handle shares reading and writing so that the opening itself succeeds; what is refused
  // below is then the lock and not the opening.
  const HANDLE other = CreateFileA(Native(dir, "log").c_str(), GENERIC_READ | GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  // Zeroed, it starts the range at offset 0, and the two MAXDWORD halves of the length carry it
  // past the end of any real file. LOCKFILE_FAIL_IMMEDIATELY matters because both handles are used
  // on one thread: a waiting call would never return.
  OVERLAPPED whole{};
  EXPECT_FALSE(LockFileEx(other, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole));
  // Closing the first file is what gives up its lock; the same request on the other handle then
  // succeeds.
  ASSERT_TRUE(first.Close());
  EXPECT_TRUE(LockFileEx(other, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole));
  CloseHandle(other);
}

}  // namespace
