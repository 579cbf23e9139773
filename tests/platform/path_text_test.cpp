/*
 * Checks functions that split, trim and join paths purely as text, without touching the file
 * system. The tables for splitting and trimming are written once with '/' and go through
 * ForEachSeparator, which hands the check a function that puts input and expected text into the
 * same form.
 */
#include "platform/path_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/paths.h"

namespace {

// The cases are written with '/'; where the native separator differs they
// run a second time with it.
std::string Native(std::string path) {
  std::replace(path.begin(), path.end(), '/', platform::kPathSeparator);
  return path;
}

// The two forms passed to the check have different types, a lambda and a function pointer, so the
// check must be a generic lambda taking auto.
template <class Check>
void ForEachSeparator(Check check) {
  check([](const std::string& path) { return path; });
  if (platform::kPathSeparator != '/') check(Native);
}

TEST(PathText, SplitsAtTheLastSeparator) {
  const struct {
    std::string path, directory, name;
  } cases[] = {
      {"", "", ""},
      {"zolvex", "", "zolvex"},
      {"/", "/", ""},
      {"/zolvex", "/", "zolvex"},
      {"./zolvex", "./", "zolvex"},
      {"in/*.wav", "in/", "*.wav"},
      {"a b/c d/x y.wav", "a b/c d/", "x y.wav"},
      {"in//", "in//", ""},
  };
  ForEachSeparator([&](auto form) {
    for (const auto& c : cases) {
      const platform::PathParts parts = platform::SplitPath(form(c.path));
      EXPECT_EQ(parts.directory, form(c.directory)) << form(c.path);
      EXPECT_EQ(parts.name, form(c.name)) << form(c.path);
    }
  });
}

// The root gets no special treatment: "/" becomes empty in both functions.
TEST(PathText, RemovesTrailingSeparators) {
  const struct {
    std::string path, one_removed, all_removed;
  } cases[] = {
      {"", "", ""},
      {"/", "", ""},
      {"out", "out", "out"},
      {"out/", "out", "out"},
      {"out//", "out/", "out"},
      {"/a/b///", "/a/b//", "/a/b"},
  };
  ForEachSeparator([&](auto form) {
    for (const auto& c : cases) {
      std::string one = form(c.path), all = form(c.path);
      platform::RemoveOneTrailingSeparator(one);
      platform::RemoveTrailingSeparators(all);
      EXPECT_EQ(one, form(c.one_removed)) << form(c.path);
      EXPECT_EQ(all, form(c.all_removed)) << form(c.path);
    }
  });
}

TEST(PathText, PutsOneSeparatorBetweenDirectoryAndName) {
  const std::string sep(1, platform::kPathSeparator);
  EXPECT_EQ(platform::InDirectory("out", "a.csv"), "out" + sep + "a.csv");
  EXPECT_EQ(platform::InDirectory("out" + sep, "a.csv"), "out" + sep + "a.csv");
  // A '/' at the end counts as a separator even where the native one differs, so no second one is
  // added.
  EXPECT_EQ(platform::InDirectory("out/", "a.csv"), "out/a.csv");
}

}  // namespace
