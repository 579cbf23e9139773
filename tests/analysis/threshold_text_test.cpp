/*
 * Runs a table of threshold texts through the parser and compares the verdict and, for accepted
 * texts, the form and number it stored. A percent sign selects a percentage; a bare number becomes
 * an index counted from 80.
 */
#include "analysis/threshold_text.h"

#include <gtest/gtest.h>

namespace analysis {
namespace {

struct ThresholdCase {
  const char* text;
  ThresholdVerdict verdict;
  bool percent_mode;
  uint16_t value;  // the percentage, or the index
};

TEST(ParseThreshold, AcceptsBothFormsAndRejectsTheRestInTheRightWay) {
  using V = ThresholdVerdict;
  // Bare numbers run from 80 to 120 and are stored less 80, so "100" gives 20, as does "$64",
  // which is hexadecimal. Percentages are stored as they are, from 1 to 99.
  const ThresholdCase cases[] = {
      {"1%", V::kAccepted, true, 1},
      {"80%", V::kAccepted, true, 80},
      {"99%", V::kAccepted, true, 99},
      {"80", V::kAccepted, false, 0},
      {"100", V::kAccepted, false, 20},
      {"120", V::kAccepted, false, 40},
      {"$64", V::kAccepted, false, 20},
      {"+90", V::kAccepted, false, 10},
      {"$3c%", V::kAccepted, true, 60},
      {"0%", V::kInvalid, false, 0},
      {"100%", V::kInvalid, false, 0},
      {"-5%", V::kInvalid, false, 0},
      {"79", V::kInvalid, false, 0},
      {"121", V::kInvalid, false, 0},
      {"-5", V::kInvalid, false, 0},
      {"70000", V::kInvalid, false, 0},
      {"65616", V::kInvalid, false, 0},  // 80 + 65536: no 16-bit wrap into range
      {"%", V::kNonNumeric, false, 0},
      {"5%%", V::kNonNumeric, false, 0},
      {"abc", V::kNonNumeric, false, 0},
      {"10.5", V::kNonNumeric, false, 0},
      {"12345678901", V::kNonNumeric, false, 0},
      {"100 ", V::kNonNumeric, false, 0},
      {"%80", V::kNonNumeric, false, 0},
  };
  for (const ThresholdCase& c : cases) {
    Threshold threshold;
    EXPECT_EQ(ParseThreshold(c.text, threshold), c.verdict) << c.text;
    // After a rejection the threshold is not looked at, so the last two columns of those rows
    // carry no expectation.
    if (c.verdict != V::kAccepted) continue;
    EXPECT_EQ(threshold.percent_mode, c.percent_mode) << c.text;
    EXPECT_EQ(c.percent_mode ? threshold.percent : threshold.index, c.value) << c.text;
  }
}

}  // namespace
}  // namespace analysis
