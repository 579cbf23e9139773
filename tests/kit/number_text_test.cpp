/*
 * Checks kit::TextToInt32 against a table of accepted and refused texts, then against a view that
 * ends before its buffer does. Both tests pass the result variable by reference and read it back
 * after looking at the returned bool.
 */
#include "kit/number_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextToInt32Test, ConvertsOrFailsAsTheWholeTextSays) {
  const struct {
    const char* text;
    bool converts;
    // Compared only when converts is true; the 0 in the refused rows is a filler.
    int32_t value;
  } cases[] = {
      {"80", true, 80},
      {"   120", true, 120},
      {"+7", true, 7},
      {"-42", true, -42},
      {"  -0", true, 0},
      {"$10", true, 16},
      {"$ff", true, 255},
      {"$FF", true, 255},
      {"-$1A", true, -26},
      {"00000000001", true, 1},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, INT32_MIN},
      {"$7FFFFFFF", true, INT32_MAX},
      {"-$80000000", true, INT32_MIN},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"$80000000", false, 0},
      {"12345678901", false, 0},
      {"99999999999999999999999", false, 0},
      {"", false, 0},
      {"   ", false, 0},
      {"+", false, 0},
      {"-", false, 0},
      {"$", false, 0},
      {"%", false, 0},
      {"5%", false, 0},
      {"1.5", false, 0},
      {"12 ", false, 0},
      {"1 2", false, 0},
      {"+-1", false, 0},
      {"$G", false, 0},
      {"0x10", false, 0},
      {"\t5", false, 0},
  };
  for (const auto& c : cases) {
    // No row expects 12345, so a refusal that still wrote something shows: "5%" must leave 12345
    // here, not 5.
    int32_t value = 12345;
    EXPECT_EQ(kit::TextToInt32(c.text, value), c.converts) << '"' << c.text << '"';
    EXPECT_EQ(value, c.converts ? c.value : 12345) << '"' << c.text << '"';
  }
}

TEST(TextToInt32Test, StopsAtTheViewsEnd) {
  const std::string text = "12345";
  int32_t value = 0;
  // The view holds "12" with '3' next in memory, so reading on to the terminator would give 12345.
  ASSERT_TRUE(kit::TextToInt32(std::string_view(text).substr(0, 2), value));
  EXPECT_EQ(value, 12);
}

}  // namespace
