#include "kit/real_text.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

TEST(ScientificText, SeventeenCharacterField) {
  struct Case {
    long double value;
    const char* text;
  } cases[] = {
      {4.0L, " 4.0000000000E+00"},
      {4.5L, " 4.5000000000E+00"},
      {16.0L, " 1.6000000000E+01"},
      {5499.0L, " 5.4990000000E+03"},
      {0.5L, " 5.0000000000E-01"},
      {0.0L, " 0.0000000000E+00"},
      {-2.5L, "-2.5000000000E+00"},
      {1.0L / 3, " 3.3333333333E-01"},
      {2.0L / 3, " 6.6666666667E-01"},
      // Exactly representable, twelfth digit 5 and nothing after it: rounds
      // up, where printf would round to even.
      {100000000005.0L, " 1.0000000001E+11"},
      {100000000004.0L, " 1.0000000000E+11"},
      // The round-up runs through every digit into the exponent.
      {99999999999.5L, " 1.0000000000E+11"},
      {1e-20L, " 1.0000000000E-20"},
      {0x1p126L, " 8.5070591730E+37"},
      {0x1p-128L, " 2.9387358771E-39"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ScientificText(StoreExtended(c.value)), c.text);
  }
}

}  // namespace
}  // namespace kit
