// The floor for the sweep: the same 10997 files of 44176 bytes, written the
// same way (create, two writes, close), with no synthesis.
#include <cstdio>
#include <string>

#include "kalimbo/tone_file.h"
#include "platform/raw_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const tone::ToneHeader header = tone::FillToneHeader();
  tone::ToneSamples samples{};
  for (unsigned step = 2; step <= 10998; ++step) {
    const auto result = kalimbo::WriteToneFile(kalimbo::ToneFileName(argv[1], step), header, samples);
    if (!result.ok) {
      std::fprintf(stderr, "%s\n", result.reason.c_str());
      return 1;
    }
  }
  return 0;
}
