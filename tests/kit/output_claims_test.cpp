// The refusals of one run's outputs, by the files' identities: another name
// of an input or of an earlier output is the same file.

#include "kit/output_claims.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/platform/temp_directory.h"

namespace kit {
namespace {

TEST(OutputClaims, RefusesAnInputByAnyOfItsNames) {
  TempDirectory dir;
  dir.Write("a.wav", "a");
  dir.Write("b.wav", "b");
  ASSERT_EQ(::link((dir / "b.wav").c_str(), (dir / "hard.wav").c_str()), 0);
  ASSERT_EQ(::symlink("a.wav", (dir / "soft.wav").c_str()), 0);
  const OutputClaims claims({dir / "a.wav", dir / "b.wav"});
  EXPECT_EQ(claims.Refusal(dir / "hard.wav"),
            dir / "hard.wav would replace the input " + dir / "b.wav; skipped");
  EXPECT_EQ(claims.Refusal(dir / "soft.wav"),
            dir / "soft.wav would replace the input " + dir / "a.wav; skipped");
  EXPECT_EQ(claims.Refusal(dir.path() + "/./a.wav"),
            dir.path() + "/./a.wav would replace the input " + dir / "a.wav; skipped");
  EXPECT_EQ(claims.Refusal(dir / "new.wav"), std::nullopt);
}

TEST(OutputClaims, RefusesAnOutputWrittenEarlierByAnyOfItsNames) {
  TempDirectory dir;
  dir.Write("in.wav", "a");
  OutputClaims claims({dir / "in.wav"});
  dir.Write("out.wav", "converted");
  claims.Written(dir / "out.wav");
  const std::string again = " was already written for another FILE; skipped";
  EXPECT_EQ(claims.Refusal(dir / "out.wav"), dir / "out.wav" + again);
  EXPECT_EQ(claims.Refusal(dir.path() + "/./out.wav"), dir.path() + "/./out.wav" + again);
  // A name that never came to be written is still known by its text.
  claims.Written(dir / "lost.wav");
  EXPECT_EQ(claims.Refusal(dir / "lost.wav"), dir / "lost.wav" + again);
  EXPECT_EQ(claims.Refusal(dir / "other.wav"), std::nullopt);
}

}  // namespace
}  // namespace kit
