#include <gtest/gtest.h>

#include "kit/json_text.h"

namespace kit {
namespace {

TEST(JsonString, EscapesWhatJsonMustAndPassesValidUtf8) {
  const struct {
    std::string bytes, json;
  } cases[] = {
      {"", R"("")"},
      {"plain.wav", R"("plain.wav")"},
      {"say \"hi\"\\", R"("say \"hi\"\\")"},
      {"a\nb\rc\td\be\ff", R"("a\nb\rc\td\be\ff")"},
      {std::string("\0\x01\x1f\x7f", 4), R"("\u0000\u0001\u001f\u007f")"},
      {"/ caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb5 \xf4\x8f\xbf\xbf", "\"/ caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb5 \xf4\x8f\xbf\xbf\""},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonString(c.bytes), c.json) << c.bytes;
}

// Each byte outside valid UTF-8 is one lone surrogate, a valid sequence
// right after it is kept whole.
TEST(JsonString, BytesOutsideUtf8BecomeLoneSurrogates) {
  const struct {
    std::string bytes, json;
  } cases[] = {
      {"\xff\xfe", R"("\udcff\udcfe")"},
      {"\x80", R"("\udc80")"},
      {"\xc3", R"("\udcc3")"},                              // cut short at the end
      {"\xc3(", R"("\udcc3(")"},                            // cut short by ASCII
      {"\xc0\xaf", R"("\udcc0\udcaf")"},                    // overlong '/'
      {"\xe0\x80\xaf", R"("\udce0\udc80\udcaf")"},          // overlong, three bytes
      {"\xed\xb3\xbf", R"("\udced\udcb3\udcbf")"},          // a surrogate's own encoding
      {"\xf4\x90\x80\x80", R"("\udcf4\udc90\udc80\udc80")"},  // beyond U+10FFFF
      {"\xe2\x82\xc3\xa9", "\"\\udce2\\udc82\xc3\xa9\""},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonString(c.bytes), c.json) << c.json;
}

}  // namespace
}  // namespace kit
