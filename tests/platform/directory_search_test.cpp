/*
 * Runs wildcard file searches over a real directory that holds ordinary files, links, folders and
 * a FIFO, and compares the results with literal lists. The fixture builds the directory anew for
 * each test, and SearchAll drains a search into name and size pairs in the order delivered.
 * MatchesAnyFile is held to the same table: it must say yes exactly when the listing is not empty.
 * The last test gives the matcher plain strings and needs no directory.
 */
#include "platform/directory_search.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "temp_directory.h"

namespace {

using Matches = std::vector<std::pair<std::string, uint64_t>>;

// The vector keeps the order of delivery, so comparing two results checks the sorting too. One
// FoundFile serves the whole loop, since each name is stored as a string of its own before the
// next call.
Matches SearchAll(const std::string& pattern) {
  platform::DirectorySearch search(pattern);
  Matches matches;
  platform::FoundFile found;
  while (search.Next(found)) matches.emplace_back(found.name, found.size);
  return matches;
}

class DirectorySearchTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    dir_.Write("b.wav", "bb");
    dir_.Write("a.wav", "a");
    dir_.Write("ab.wav", "abab");
    // Differs from b.wav in case alone, so the fixture needs a file system that tells the two
    // apart; elsewhere this would overwrite b.wav.
    dir_.Write("B.WAV", "BBB");
    dir_.Write("Z.wav", "");
    dir_.Write("\xc3\xa9.wav", "e");  // sorts after every ASCII name
    dir_.Write(".hidden.wav", "h");
    dir_.Write("notes.txt", "nn");
    ASSERT_EQ(::mkdir((dir_ / "folder.wav").c_str(), 0755), 0);
    // Opening a FIFO without a writer blocks: the search must never open one.
    ASSERT_EQ(::mkfifo((dir_ / "fifo.wav").c_str(), 0644), 0);
    // Link targets are relative to the folder holding the link. The expected size of link.wav is
    // 2, the bytes of notes.txt, not the 9 characters of the target's name that the link itself
    // would report.
    ASSERT_EQ(::symlink("notes.txt", (dir_ / "link.wav").c_str()), 0);
    ASSERT_EQ(::symlink("folder.wav", (dir_ / "linkdir.wav").c_str()), 0);
    ASSERT_EQ(::symlink("missing", (dir_ / "dangling.wav").c_str()), 0);
  }
  TempDirectory dir_;
};

// '.' sorts before 'b', so a.wav comes before ab.wav, and capitals sort before small letters. The
// name starting with \xc3\xa9 is missing from the "?.wav" row because that letter takes two bytes.
// Names with a leading dot stay out even when the pattern spells the dot.
TEST_F(DirectorySearchTest, MatchesOrdinaryFilesInByteOrder) {
  const struct {
    std::string pattern;
    Matches expected;
  } cases[] = {
      {"*.wav", {{"Z.wav", 0}, {"a.wav", 1}, {"ab.wav", 4}, {"b.wav", 2}, {"link.wav", 2},
                 {"\xc3\xa9.wav", 1}}},
      {"?.wav", {{"Z.wav", 0}, {"a.wav", 1}, {"b.wav", 2}}},
      {"*.WAV", {{"B.WAV", 3}}},
      {"a*", {{"a.wav", 1}, {"ab.wav", 4}}},
      {"*b*", {{"ab.wav", 4}, {"b.wav", 2}}},
      {"a.wav", {{"a.wav", 1}}},
      {"*.hidden.wav", {}},
      {".*", {}},
      {"fifo.wav", {}},
      {"folder.wav", {}},
      {"linkdir.wav", {}},
      {"dangling.wav", {}},
      {"*.mp3", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SearchAll(dir_ / c.pattern), c.expected) << c.pattern;
    EXPECT_EQ(platform::MatchesAnyFile(dir_ / c.pattern), !c.expected.empty()) << c.pattern;
  }
}

// Without the final slash the last part of the path is itself the pattern: it names a folder,
// which is no match. A missing directory gives an empty list, not an error.
TEST_F(DirectorySearchTest, DirectoryPatternsMatchNothing) {
  EXPECT_EQ(SearchAll(dir_.path()), Matches{});
  EXPECT_EQ(SearchAll(dir_.path() + "/"), Matches{});
  EXPECT_EQ(SearchAll(dir_ / "missing/*"), Matches{});
  EXPECT_FALSE(platform::MatchesAnyFile(dir_.path()));
  EXPECT_FALSE(platform::MatchesAnyFile(dir_ / "missing/*"));
}

TEST_F(DirectorySearchTest, PatternWithoutSeparatorSearchesTheCurrentDirectory) {
  // With a null buffer getcwd allocates the text itself, hence the free below.
  char* previous = ::getcwd(nullptr, 0);
  ASSERT_EQ(::chdir(dir_.path().c_str()), 0);
  const Matches matches = SearchAll("?.wav");
  // The working directory belongs to the whole process, so it is put back before the result is
  // judged.
  ASSERT_EQ(::chdir(previous), 0);
  ::free(previous);
  EXPECT_EQ(matches, (Matches{{"Z.wav", 0}, {"a.wav", 1}, {"b.wav", 2}}));
}

TEST_F(DirectorySearchTest, ListsOnceWhenTheSearchStarts) {
  platform::DirectorySearch search(dir_ / "?.wav");
  dir_.Write("c.wav", "c");  // as a batch writes its copies next to its inputs
  platform::FoundFile found;
  std::vector<std::string> names;
  while (search.Next(found)) names.push_back(found.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Z.wav", "a.wav", "b.wav"}));
  EXPECT_FALSE(search.Next(found));
}

TEST_F(DirectorySearchTest, SizesBeyondFourGigabytes) {
  // 5368709123 bytes; a size cut to 32 bits would come out as 1073741827.
  const uint64_t size = (uint64_t(5) << 30) + 3;
  const int fd = ::open((dir_ / "long.raw").c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);  // sparse: costs no space
  ::close(fd);
  EXPECT_EQ(SearchAll(dir_ / "*.raw"), (Matches{{"long.raw", size}}));
}

// A star may have to give up its first fit: in "aXbYb" the run must pass the first b, or "Yb" is
// left over.
TEST(WildcardMatchTest, StarIsAnyRunQuestionMarkOneByte) {
  const struct {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*", "anything", true},      {"*", "", true},         {"a*b", "ab", true},
      {"a*b", "aXbYb", true},       {"a*b", "aXbY", false},  {"a?c", "abc", true},
      {"a?c", "ac", false},         {"??", "abc", false},    {"*.wav", "x.wav.bak", false},
      {"*a*a", "banana", true},     {"**x", "x", true},      {"x*", "", false},
      {"A.WAV", "a.wav", false},    {"*.*", "noext", false}, {"", "", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::WildcardMatch(c.pattern, c.name), c.matches)
        << c.pattern << " / " << c.name;
  }
}

}  // namespace
