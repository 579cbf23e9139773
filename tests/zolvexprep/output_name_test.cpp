/*
 * Checks the file name given to an output: folders and a trailing slash go, a last extension
 * becomes .wav, and a name without one gains it, so "take.2.mp3" gives "take.2.wav".
 */
#include <gtest/gtest.h>

#include "zolvexprep/prep_run.h"

namespace prep_test {
namespace {

TEST(OutputName, TheLastComponentWithItsLastExtensionMadeWav) {
  const struct {
    const char* path;
    const char* name;
  } cases[] = {
      {"take.flac", "take.wav"},      {"in/take.flac", "take.wav"},
      {"/a/b.c/take", "take.wav"},    {"take.2.mp3", "take.2.wav"},
      {"take.wav", "take.wav"},       {".flac", ".flac.wav"},  // a hidden name, no extension
      {"in/.take.flac", ".take.wav"}, {"in/take.ogg/", "take.wav"},
  };
  for (const auto& c : cases) EXPECT_EQ(zolvexprep::OutputName(c.path), c.name) << c.path;
}

}  // namespace
}  // namespace prep_test
