#include "zolvextrack/axis.h"

#include <gtest/gtest.h>

namespace zolvextrack {
namespace {

TEST(NiceStep, SmallestOneTwoFiveStepWithinTheIntervals) {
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

}  // namespace
}  // namespace zolvextrack
