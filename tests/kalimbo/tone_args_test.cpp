#include "kalimbo/tone_args.h"

#include <gtest/gtest.h>

#include "scratch_dir.h"

namespace kalimbo {
namespace {

// The messages themselves are checked byte for byte on the running program;
// here: which values pass, and what the path becomes.
TEST(CheckToneArgs, AcceptedFrequencies) {
  ScratchDir dir;
  struct Case {
    const char* start;
    const char* end;
    uint16_t start_freq, end_freq;
  } cases[] = {
      {"1", "5499", 1, 5499}, {"$10", "16", 16, 16}, {"+7", "7", 7, 7},
      {"  4", "$FF", 4, 255}, {"$a", "$A", 10, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " " + c.end);
    const ToneArgsCheck check = CheckToneArgs(dir.path(), c.start, c.end);
    EXPECT_EQ(check.message, "");
    EXPECT_EQ(check.args.start_freq, c.start_freq);
    EXPECT_EQ(check.args.end_freq, c.end_freq);
  }
}

TEST(CheckToneArgs, OneTrailingSeparatorIsRemoved) {
  ScratchDir dir;
  const struct {
    std::string given, kept;
  } cases[] = {
      {dir.path(), dir.path()},
      {dir.path() + "/", dir.path()},
      {dir.path() + "//", dir.path() + "/"},
      {"/", ""},  // the empty text is the root, and passes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    const ToneArgsCheck check = CheckToneArgs(c.given, "4", "16");
    EXPECT_EQ(check.message, "");
    EXPECT_EQ(check.args.output_path, c.kept);
  }
}

}  // namespace
}  // namespace kalimbo
