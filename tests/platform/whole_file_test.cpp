#include "platform/whole_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "temp_directory.h"
#include "tests/zolvextrack/file_names.h"

namespace {

using platform::WriteWholeFile;

using track_test::FileNames;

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
  EXPECT_EQ(reason, "No such file or directory");

  std::filesystem::create_directory(dir / "taken");
  dir.Write("taken/inside", "kept");
  EXPECT_FALSE(WriteWholeFile(dir / "taken", {{"x", 1}}, reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(FileNames(dir.path()), std::set<std::string>{"taken"});
  EXPECT_EQ(dir.Read("taken/inside"), "kept");
}

}  // namespace
