// The resampler's output to the last bit of every double. Its filters are
// designed with the kit's portable maths, so these digests are the Linux and
// the Windows build's alike; the C library's own functions, another libsoxr
// or other compiler flags for it change them.

#include "recording/resampler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/recording/double_digest.h"

namespace prep_test {
namespace {

// Noise in [-0.5, 0.5), exact in any double arithmetic.
std::vector<double> Noise(size_t count) {
  std::vector<double> signal(count);
  uint32_t x = 1;
  for (double& s : signal) {
    x = x * 1103515245u + 12345u;
    s = static_cast<double>(x >> 8) / 16777216.0 - 0.5;
  }
  return signal;
}

uint64_t Digest(const std::vector<double>& samples) {
  DoubleDigest digest;
  digest.Add(samples.data(), samples.size());
  return digest.value();
}

TEST(ResamplerBits, EveryRateGivesTheSameDoublesOnEverySystem) {
#ifndef VSA_PORTABLE_RESAMPLER
  GTEST_SKIP() << "the system's libsoxr, designing with the C library's maths";
#endif
  struct Case {
    double rate;
    size_t samples;
    uint64_t digest;
  };
  const Case cases[] = {
      {8000, 5513, 0x40e74bf126b14f76},  {16000, 5513, 0x9f6145f5baefcd26},
      {22050, 5513, 0x0f552c8926016aa8}, {32000, 5513, 0xae11a87b5892b6d2},
      {44100, 5513, 0xbaed70b717f098a6}, {48000, 5512, 0x150602310e539214},
      {96000, 5512, 0xa3b4d28ab5e3eb4b}, {44101, 5512, 0x6ab6a78eac96132e},
  };
  for (const Case& c : cases) {
    recording::Resampler resampler;
    std::string reason;
    ASSERT_TRUE(resampler.Start(c.rate, reason)) << reason;
    const std::vector<double> in = Noise(static_cast<size_t>(c.rate) / 2);
    std::vector<double> out;
    ASSERT_TRUE(resampler.Process(in.data(), in.size(), out, reason)) << reason;
    ASSERT_TRUE(resampler.Flush(out, reason)) << reason;
    EXPECT_EQ(out.size(), c.samples) << c.rate << " Hz";
    EXPECT_EQ(Digest(out), c.digest) << c.rate << " Hz: 0x" << std::hex << Digest(out);
  }
}

}  // namespace
}  // namespace prep_test
