/*
 * Checks that TimeLeftText rounds seconds up before it picks the unit: 59.4 becomes 60 s and reads
 * as 1 min, 3599 becomes 60 min and reads as 1 h 0 min.
 */
#include "kit/run_progress.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

TEST(RunProgress, TimeLeftIsRoundedUpToWholeUnits) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {
      {0.2, "about 1 s left"},          {40.0, "about 40 s left"},        {59.4, "about 1 min left"},
      {60.0, "about 1 min left"},       {61.0, "about 2 min left"},       {3599.0, "about 1 h 0 min left"},
      {3600.5, "about 1 h 1 min left"}, {7200.0, "about 2 h 0 min left"},
  };
  for (const auto& c : cases) EXPECT_EQ(TimeLeftText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace kit
