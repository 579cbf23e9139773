#include "tone/tone_header.h"

#include <gtest/gtest.h>

namespace tone {
namespace {

TEST(ToneHeader, FieldsOfTheTestFileHead) {
  const ToneHeader expected = {
      'R', 'I', 'F', 'F', 0x88, 0xAC, 0x00, 0x00,  // 44168: file length less 8
      'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
      16, 0, 0, 0,              // format chunk size
      1, 0, 1, 0,               // PCM, mono
      0x11, 0x2B, 0, 0,         // 11025 samples per second
      0x22, 0x56, 0, 0,         // 22050 bytes per second
      2, 0, 16, 0,              // block alignment, bits per sample
      'd', 'a', 't', 'a', 0x44, 0xAC, 0x00, 0x00,  // 44100: the tone samples alone
      // LeadIn: 1088, 1094, ... 1177
      0x40, 0x04, 0x46, 0x04, 0x4C, 0x04, 0x52, 0x04, 0x59, 0x04, 0x5F, 0x04, 0x65, 0x04,
      0x6B, 0x04, 0x70, 0x04, 0x76, 0x04, 0x7C, 0x04, 0x82, 0x04, 0x88, 0x04, 0x8E, 0x04,
      0x93, 0x04, 0x99, 0x04};
  EXPECT_EQ(FillToneHeader(), expected);
}

}  // namespace
}  // namespace tone
