/*
 * Checks how an axis gets its tick step, its title and its tick labels. The steps are compared
 * with tables of spans, and each time case passes one TimeAxis from TimeAxisFor on to
 * TimeAxisTitle and TimeTickText, so that step, title and label follow from the same choice of
 * unit.
 */
#include "zolvextrack/axis.h"

#include <gtest/gtest.h>

namespace zolvextrack {
namespace {

TEST(NiceStep, SmallestOneTwoFiveStepWithinTheIntervals) {
  // A span of 10.0 fits step 1 in exactly ten intervals, while 10.5 would need eleven and moves on
  // to 2. A span of 0 gives step 1.
  const struct {
    double span;
    int most;
    double step;
  } cases[] = {
      {1.486, 10, 0.2}, {5.2, 10, 1}, {10.0, 10, 1}, {10.5, 10, 2}, {5944, 10, 1000},
      {4551, 2, 5000},  {37, 2, 20},  {1, 2, 0.5},   {0, 2, 1},     {0.0001, 10, 0.00001},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(NiceStep(c.span, c.most), c.step) << c.span;
}

TEST(TickText, AsManyDecimalsAsTheStepNeeds) {
  EXPECT_EQ(TickText(0.4, 0.2), "0.4");
  EXPECT_EQ(TickText(3.0, 0.5), "3.0");
  EXPECT_EQ(TickText(2000, 1000), "2000");
  EXPECT_EQ(TickText(0.05, 0.05), "0.05");
  EXPECT_EQ(TickText(10.5, 0.5), "10.5");
}

// Seconds up to ten minutes, then clock steps labelled m:ss, and h:mm:ss
// from an hour on.
TEST(TimeAxis, SecondsThenMinutesThenHours) {
  // The pairs 600.0 and 600.1, and 3599.9 and 3600.0, pin both changes of unit.
  const struct {
    double span;
    double step;
    const char* title;
    double tick;
    const char* text;
  } cases[] = {
      {1.486, 0.2, "time (s)", 0.4, "0.4"},
      {600.0, 100, "time (s)", 500, "500"},
      {600.1, 120, "time (min:s)", 480, "8:00"},
      {280.0, 50, "time (s)", 250, "250"},
      {900.0, 120, "time (min:s)", 840, "14:00"},
      {1500.0, 300, "time (min:s)", 1500, "25:00"},
      {3599.9, 600, "time (min:s)", 3000, "50:00"},
      {3600.0, 600, "time (h:min:s)", 3600, "1:00:00"},
      {5945.6, 600, "time (h:min:s)", 5400, "1:30:00"},
      {9000.0, 900, "time (h:min:s)", 8100, "2:15:00"},
      {40000.0, 7200, "time (h:min:s)", 36000, "10:00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.span);
    const TimeAxis axis = TimeAxisFor(c.span);
    EXPECT_DOUBLE_EQ(axis.step, c.step);
    EXPECT_EQ(TimeAxisTitle(axis), c.title);
    EXPECT_EQ(TimeTickText(c.tick, axis), c.text);
  }
  EXPECT_EQ(TimeTickText(90, TimeAxisFor(700)), "1:30");
}

}  // namespace
}  // namespace zolvextrack
