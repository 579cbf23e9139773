// Prints for each FILE the frames the converter's decoding delivers and a
// digest of every decoded double, channels interleaved: two builds whose
// lines match decode alike to the last bit, before the rounding to 16 bits
// could hide a difference (scripts/output-snapshot.sh runs it over the
// recordings of every kind).
//   prep_decode_digest FILE...

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/process.h"
#include "tests/recording/double_digest.h"
#include "recording/sound_source.h"

namespace {

bool PrintDigest(const char* path) {
  recording::SoundSource source;
  std::string reason;
  if (!source.Open(path, reason)) {
    std::fprintf(stderr, "prep_decode_digest: %s: %s\n", path, reason.c_str());
    return false;
  }
  const size_t channels = static_cast<size_t>(source.format().channels);
  std::vector<double> block(4096 * channels);
  prep_test::DoubleDigest digest;
  uint64_t frames = 0;
  while (const size_t got = source.Read(block.data(), 4096)) {
    digest.Add(block.data(), got * channels);
    frames += got;
  }
  std::printf("%s: %" PRIu64 " frames, digest %016" PRIx64 "\n", path, frames, digest.value());
  return source.DecodedWhole(reason);
}

}  // namespace

int main(int argc, char** argv) {
  platform::UseRawStandardStreams();
  bool all = true;
  for (int i = 1; i < argc; ++i) all = PrintDigest(argv[i]) && all;
  return all ? 0 : 1;
}
