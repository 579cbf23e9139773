/*
 * Reads frames from real files and checks both forms they take in the buffers: the raw bytes and
 * the two windowed halves. Each test writes bytes to a file of its own, opens it and calls
 * ReadFirstFrame, which ReadNextFrame may follow to move on by one block. The raw frame is
 * compared with the bytes expected, and the halves with a model window applied to samples that
 * FrameAt decodes separately.
 */
#include <algorithm>
#include <cstring>

#include "analysis/reference.h"
#include "platform/raw_file.h"
#include "tests/analysis/analysis_fixture.h"
#include "tests/analysis/test_signal.h"
#include "tests/analysis/window_model.h"
#include "tests/platform/temp_directory.h"

namespace analysis {
namespace {

// The frame of samples that starts `offset` bytes into the file, read as
// little-endian words; past the file's end, zero bytes.
std::vector<int16_t> FrameAt(std::string bytes, size_t offset) {
  // Works on its own copy of the bytes; the max keeps the resize from cutting a file longer than
  // the frame wanted.
  bytes.resize(std::max(bytes.size(), offset + kFrameBytes), '\0');
  std::vector<int16_t> frame(kFrameSamples);
  for (size_t n = 0; n < kFrameSamples; ++n) {
    // Through uint8_t because char may be signed: a high byte of 0x80 would otherwise become
    // negative before the shift. Bytes 00 80 give 0x8000, which is sample -32768.
    const auto low = uint8_t(bytes[offset + 2 * n]), high = uint8_t(bytes[offset + 2 * n + 1]);
    frame[n] = int16_t(uint16_t(low | high << 8));
  }
  return frame;
}

template <class A>
class FrameReaderTest : public ::testing::Test {
 protected:
  // Opens a file of these bytes; the file lives as long as the test.
  platform::RawFile Open(const std::string& bytes) {
    // A fresh name each time (in0, in1 and so on), so a test can open several files without
    // overwriting an earlier one.
    const std::string name = "in" + std::to_string(files_++);
    dir_.Write(name, bytes);
    platform::RawFile file;
    EXPECT_TRUE(file.OpenRead(dir_ / name));
    return file;
  }
  std::string RawBytes() const {
    return std::string(reinterpret_cast<const char*>(buffers_.raw_frame), kFrameBytes);
  }
  // Returns a copy of both halves, which can therefore be kept and compared after a later read has
  // changed the buffers.
  std::vector<kit::Real6> Halves() const {
    std::vector<kit::Real6> halves(buffers_.front_half, buffers_.front_half + kHalfSamples);
    halves.insert(halves.end(), buffers_.back_half, buffers_.back_half + kHalfSamples);
    return halves;
  }

  TempDirectory dir_;
  int files_ = 0;
  WindowedBuffers<A> owner_;
  // Bound to owner_, so it has to be declared after it: members are initialised in the order of
  // declaration.
  AnalysisBuffers& buffers_ = owner_.get();
};
TYPED_TEST_SUITE(FrameReaderTest, Arithmetics, ArithmeticName);

TYPED_TEST(FrameReaderTest, FullReadsWindowTheFileFromItsFirstByte) {
  const std::string bytes = NoiseBytes(kFrameBytes + kBlockBytes, 3);
  platform::RawFile in = this->Open(bytes);
  EXPECT_EQ(ReadFirstFrame<TypeParam>(in, this->buffers_), kFrameBytes);
  EXPECT_EQ(this->RawBytes(), bytes.substr(0, kFrameBytes));
  EXPECT_EQ(DifferenceFromModel(this->buffers_, FrameAt(bytes, 0)), "");

  // The count is of new bytes only, 4096, although the frame now covers file bytes 4096 to 36863.
  EXPECT_EQ(ReadNextFrame<TypeParam>(in, this->buffers_), kBlockBytes);
  EXPECT_EQ(this->RawBytes(), bytes.substr(kBlockBytes, kFrameBytes));
  EXPECT_EQ(DifferenceFromModel(this->buffers_, FrameAt(bytes, kBlockBytes)), "");
}

TYPED_TEST(FrameReaderTest, ShortNextReadShiftsTheFrameButKeepsTheHalves) {
  const std::string bytes = NoiseBytes(kFrameBytes + kBlockBytes - 1, 4);
  platform::RawFile in = this->Open(bytes);
  ReadFirstFrame<TypeParam>(in, this->buffers_);
  const std::vector<kit::Real6> frame0 = this->Halves();

  EXPECT_EQ(ReadNextFrame<TypeParam>(in, this->buffers_), kBlockBytes - 1);
  // Block 7 keeps its previous last byte: file byte 32767, now moved to block 6 as well.
  const std::string expected = bytes.substr(kBlockBytes) + bytes[kFrameBytes - 1];
  EXPECT_EQ(this->RawBytes(), expected);
  // One byte short of a block is no new frame, so the halves must still be those of frame 0
  // although the raw bytes have moved on.
  EXPECT_EQ(this->Halves(), frame0);
}

TYPED_TEST(FrameReaderTest, ShortFirstReadIsPaddedWithSilenceAndWindowed) {
  // An empty file, half a sample, an even and an odd length inside the front half, and one byte
  // less than a full frame.
  struct Case {
    size_t length;
  } cases[] = {{0}, {1}, {16000}, {16001}, {kFrameBytes - 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    const std::string bytes = NoiseBytes(c.length, 5);
    // Fills the frame with a value that is not silence, so that padding the read failed to write
    // would show.
    std::memset(this->buffers_.raw_frame, 0x55, kFrameBytes);
    platform::RawFile in = this->Open(bytes);
    EXPECT_EQ(ReadFirstFrame<TypeParam>(in, this->buffers_), c.length);
    std::string padded = bytes;
    padded.resize(kFrameBytes, '\0');
    EXPECT_EQ(this->RawBytes(), padded);
    // An odd last byte is the low half of a sample whose high half is padding.
    EXPECT_EQ(DifferenceFromModel(this->buffers_, FrameAt(bytes, 0)), "");
  }
}

TYPED_TEST(FrameReaderTest, NothingOfAnEarlierFileReachesAShortFile) {
  const std::string longer = NoiseBytes(kFrameBytes, 6);
  // The first ends in the back half, which begins at byte 16384, and the second in the front half,
  // so reading b after a must also clear what a left in the back half.
  const std::string a = NoiseBytes(20000, 7), b = NoiseBytes(9001, 8);
  const auto read_in_turn = [&](std::vector<std::string> files) {
    for (const std::string& bytes : files) {
      platform::RawFile in = this->Open(bytes);
      ReadFirstFrame<TypeParam>(in, this->buffers_);
    }
  };
  read_in_turn({longer, a, b});
  EXPECT_EQ(DifferenceFromModel(this->buffers_, FrameAt(b, 0)), "");
  // Now the longer file follows the shorter: the padding written for b must give way to a's own
  // samples.
  read_in_turn({b, a});
  EXPECT_EQ(DifferenceFromModel(this->buffers_, FrameAt(a, 0)), "");
}

TYPED_TEST(FrameReaderTest, WordEightThousandHexIsTheMostNegativeSample) {
  std::string bytes(kFrameBytes, '\0');
  // Byte 16384 begins sample 8192, the first of the back half; the low byte comes first.
  bytes[2 * kHalfSamples] = '\x00';
  bytes[2 * kHalfSamples + 1] = '\x80';
  bytes[2] = '\xFF';  // 0x7FFF at sample 1
  bytes[3] = '\x7F';
  platform::RawFile in = this->Open(bytes);
  ReadFirstFrame<TypeParam>(in, this->buffers_);
  EXPECT_EQ(this->buffers_.raw_frame[kHalfSamples], -32768);
  // The windowed value here is twice the sample, beyond the range of 16 bits.
  EXPECT_EQ(this->buffers_.back_half[0].Value(), -65536.0);
  EXPECT_EQ(this->buffers_.front_half[1].Value(), ModelWindowed(32767, this->buffers_.window_front[1]));
}

}  // namespace
}  // namespace analysis
