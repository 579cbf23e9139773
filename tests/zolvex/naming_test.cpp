/*
 * Tables of names checked against OutName, which makes the marked copy's file name, and
 * DisplayName, which makes a name fit to print.
 */
#include <gtest/gtest.h>

#include "kit/display_name.h"
#include "zolvex/out_name.h"

namespace zolvex {
namespace {

TEST(OutName, KeepsTheNameUpToItsFirstFullStopAndAddsLowerCaseVsa) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"TEST.WAV", "TEST.vsa"},
      {"README", "README.vsa"},
      {"a.b.wav", "a.vsa"},
      {"take.", "take.vsa"},
      {".wav", ".vsa"},
      {"old.vsa", "old.vsa"},
      {"MiXeD.Wav", "MiXeD.vsa"},
  };
  for (const auto& c : cases) EXPECT_EQ(OutName(c.in), c.out) << c.in;
}

TEST(DisplayName, ShowsEveryControlCharacterAsAQuestionMark) {
  EXPECT_EQ(kit::DisplayName(std::string("a\r\nb\x1b[2Jc\x7f\td", 12)), "a??b?[2Jc??d");
  // The length is given because the literal holds a NUL, at which a plain C string would end.
  EXPECT_EQ(kit::DisplayName(std::string("nul\0x", 5)), "nul?x");
  // Bytes of 128 and above are no control characters here: UTF-8 names stay.
  EXPECT_EQ(kit::DisplayName("Stra\xc3\x9f" "e ~!.wav"), "Stra\xc3\x9f" "e ~!.wav");
}

}  // namespace
}  // namespace zolvex
