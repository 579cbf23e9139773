#include "platform/whole_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include "platform/windows/system_error.h"
#include "platform/windows/windows_api.h"
#endif
#include "platform/raw_file.h"
#include "platform/unfinished_file.h"
#include "temp_directory.h"
#include "tests/zolvextrack/file_names.h"

namespace {

using platform::WholeFile;
using platform::WriteWholeFile;

using track_test::FileNames;

#ifdef _WIN32
const std::string kNoSuchFolder = platform::SystemErrorText(ERROR_PATH_NOT_FOUND);
#else
const std::string kNoSuchFolder = "No such file or directory";
#endif

TEST(WriteWholeFile, WritesAndReplacesLeavingNothingElse) {
  TempDirectory dir;
  dir.Write(".a.csv.part0", "someone else's");
  std::string reason;
  ASSERT_TRUE(WriteWholeFile(dir / "a.csv", {{"first\n", 6}}, reason)) << reason;
  ASSERT_TRUE(WriteWholeFile(dir / "a.csv", {{"second\n", 7}}, reason)) << reason;
  EXPECT_EQ(dir.Read("a.csv"), "second\n");
  EXPECT_EQ(dir.Read(".a.csv.part0"), "someone else's");
  EXPECT_EQ(FileNames(dir.path()), (std::set<std::string>{"a.csv", ".a.csv.part0"}));
}

TEST(WriteWholeFile, AFailureSaysWhyAndLeavesNoFile) {
  TempDirectory dir;
  std::string reason;
  EXPECT_FALSE(WriteWholeFile(dir / "missing/a.csv", {{"x", 1}}, reason));
  EXPECT_EQ(reason, kNoSuchFolder);

  std::filesystem::create_directory(dir / "taken");
  dir.Write("taken/inside", "kept");
  EXPECT_FALSE(WriteWholeFile(dir / "taken", {{"x", 1}}, reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(FileNames(dir.path()), std::set<std::string>{"taken"});
  EXPECT_EQ(dir.Read("taken/inside"), "kept");
}

TEST(WholeFile, TakesItsNameOnlyWhenCommittedAndGoesWhenAbandoned) {
  TempDirectory dir;
  dir.Write("a.vsa", "older");
  WholeFile file;
  ASSERT_TRUE(file.Create(dir / "a.vsa")) << file.Reason();
  ASSERT_TRUE(file.File().Write("new", 3));
  EXPECT_EQ(FileNames(dir.path()), (std::set<std::string>{"a.vsa", ".a.vsa.part"}));
  EXPECT_EQ(dir.Read("a.vsa"), "older");
  ASSERT_TRUE(file.Commit()) << file.Reason();
  EXPECT_EQ(FileNames(dir.path()), std::set<std::string>{"a.vsa"});
  EXPECT_EQ(dir.Read("a.vsa"), "new");

  ASSERT_TRUE(file.Create(dir / "a.vsa")) << file.Reason();
  ASSERT_TRUE(file.File().Write("newer", 5));
  file.Abandon();
  EXPECT_EQ(FileNames(dir.path()), std::set<std::string>{"a.vsa"});
  EXPECT_EQ(dir.Read("a.vsa"), "new");
}

// Copies made ahead of their turn: several of one name at once on one
// thread, each committed or abandoned on another; until then a way out of
// the process removes every one.
TEST(WholeFile, NumberedFilesOfOneNameAreUnderWayAtOnce) {
  TempDirectory dir;
  dir.Write("a.vsa", "older");
  WholeFile first, second, third;
  ASSERT_TRUE(first.Create(dir / "a.vsa", platform::Unfinished::kNumbered)) << first.Reason();
  ASSERT_TRUE(second.Create(dir / "a.vsa", platform::Unfinished::kNumbered)) << second.Reason();
  ASSERT_TRUE(first.File().Write("one", 3));
  ASSERT_TRUE(second.File().Write("two", 3));
  EXPECT_EQ(FileNames(dir.path()).size(), size_t(3));
  std::thread([&] {
    second.Abandon();
    ASSERT_TRUE(first.Commit()) << first.Reason();
  }).join();
  EXPECT_EQ(FileNames(dir.path()), std::set<std::string>{"a.vsa"});
  EXPECT_EQ(dir.Read("a.vsa"), "one");

  ASSERT_TRUE(first.Create(dir / "a.vsa", platform::Unfinished::kNumbered)) << first.Reason();
  ASSERT_TRUE(third.Create(dir / "a.vsa", platform::Unfinished::kNumbered)) << third.Reason();
  platform::RemoveUnfinished();
  first.File().Close();
  third.File().Close();
  EXPECT_EQ(FileNames(dir.path()), std::set<std::string>{"a.vsa"});
}

// Copies made ahead on workers: without a name while written, where the
// system allows, then given the copy's name whatever stands there.
TEST(WholeFile, AnUnnamedFileTakesItsNameOnlyWhenCommitted) {
  struct Case {
    const char* what;
    const char* older;  // what stands at the name first: a file's text, "/" a folder, null nothing
    bool commit;
  };
  const Case cases[] = {
      {"a free name", nullptr, true},
      {"a name an older file has", "older", true},
      {"a name a folder has", "/", true},
      {"abandoned beside an older file", "older", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDirectory dir;
    std::set<std::string> before;
    if (c.older != nullptr && std::string(c.older) == "/") {
      std::filesystem::create_directory(dir / "a.vsa");
    } else if (c.older != nullptr) {
      dir.Write("a.vsa", c.older);
    }
    if (c.older != nullptr) before.insert("a.vsa");
    WholeFile file;
    ASSERT_TRUE(file.Create(dir / "a.vsa", platform::Unfinished::kUnnamed)) << file.Reason();
    ASSERT_TRUE(file.File().Write("new", 3));
    ASSERT_TRUE(file.FinishWriting()) << file.Reason();
#ifdef __linux__
    EXPECT_EQ(FileNames(dir.path()), before);
    EXPECT_TRUE(file.TemporaryPath().empty());
#endif
    if (!c.commit) {
      file.Abandon();
      EXPECT_EQ(FileNames(dir.path()), before);
      EXPECT_EQ(dir.Read("a.vsa"), c.older);
      continue;
    }
    const bool folder = c.older != nullptr && std::string(c.older) == "/";
    EXPECT_EQ(file.Commit(), !folder) << file.Reason();
    EXPECT_EQ(FileNames(dir.path()), std::set<std::string>{"a.vsa"});
    if (folder) {
      EXPECT_FALSE(file.Reason().empty());
      EXPECT_TRUE(std::filesystem::is_directory(dir / "a.vsa"));
    } else {
      EXPECT_EQ(dir.Read("a.vsa"), "new");
    }
  }
}

#ifndef _WIN32
// An unnamed file must end with the permissions a named one gets.
TEST(WholeFile, AnUnnamedFileGetsTheModeOfANamedOne) {
  TempDirectory dir;
  WholeFile named, unnamed;
  ASSERT_TRUE(named.Create(dir / "a.vsa") && named.Commit()) << named.Reason();
  ASSERT_TRUE(unnamed.Create(dir / "b.vsa", platform::Unfinished::kUnnamed) && unnamed.Commit()) << unnamed.Reason();
  EXPECT_EQ(std::filesystem::status(dir / "b.vsa").permissions(), std::filesystem::status(dir / "a.vsa").permissions());
}
#endif

// Once the process is ending, a file another thread creates is not kept
// either, however late it comes.
TEST(WholeFileDeathTest, NoneIsKeptOnceTheProcessEnds) {
  TempDirectory dir;
  EXPECT_EXIT(
      {
        platform::EndUnfinished();
        WholeFile file;
        const bool created = file.Create(dir / "a.vsa", platform::Unfinished::kNumbered);
        std::exit(created || !FileNames(dir.path()).empty() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(FileNames(dir.path()), std::set<std::string>{});
}

}  // namespace

namespace {

// Several threads each writing a file under its temporary name: a way out
// of the process removes every one of them, not only the last marked. (On
// Windows a file removed while open goes when its handle closes.)
TEST(UnfinishedFiles, EveryThreadsFileGoesOnTheWayOut) {
  TempDirectory dir;
  constexpr int kThreads = 5;
  std::vector<std::thread> threads;
  std::atomic<int> created{0};
  std::atomic<bool> removed{false};
  for (int k = 0; k < kThreads; ++k) {
    threads.emplace_back([&, k] {
      const std::string path = dir / (".t" + std::to_string(k) + ".part");
      platform::UnfinishedMark mark;
      mark.Mark(path);
      platform::RawFile file;
      EXPECT_TRUE(file.Create(path)) << file.ErrorText();
      ++created;
      while (!removed) std::this_thread::yield();
      file.Close();
    });
  }
  while (created < kThreads) std::this_thread::yield();
  EXPECT_EQ(FileNames(dir.path()).size(), size_t(kThreads));
  platform::RemoveUnfinished();
  removed = true;
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(FileNames(dir.path()), std::set<std::string>{});
}

}  // namespace
