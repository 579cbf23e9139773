/*
 * Checks XmlText against a table of byte strings, from plain names and markup to control
 * characters and malformed UTF-8.
 */
#include "zolvextrack/xml_text.h"

#include <gtest/gtest.h>

namespace zolvextrack {
namespace {

// A malformed sequence yields one question mark per byte, not one in all: the three bytes of the
// surrogate give three. Of an escape sequence only the control byte goes, so "[2J" stays.
TEST(XmlText, EscapesMarkupAndReplacesWhatXmlCannotCarry) {
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"take 1.wav", "take 1.wav"},
      {"a&b<c>\"d'.wav", "a&amp;b&lt;c&gt;&quot;d&apos;.wav"},
      {"line\nbreak\x1b[2J\x7f.wav", "line?break?[2J?.wav"},
      {"tab\there", "tab\there"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xa4", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xa4"},
      {"lone \xff byte", "lone ? byte"},
      {"cut \xe2\x82", "cut ??"},
      {"overlong \xc0\xaf", "overlong ??"},
      {"surrogate \xed\xa0\x80", "surrogate ???"},
      {"beyond \xf4\x90\x80\x80", "beyond ????"},
      {"five-byte \xf8\x88\x80\x80\x80", "five-byte ?????"},
      {"not a character \xef\xbf\xbe", "not a character ???"},
  };
  for (const auto& c : cases) EXPECT_EQ(XmlText(c.bytes), c.text) << c.bytes;
}

}  // namespace
}  // namespace zolvextrack
