#include "kalimbo/tone_file.h"

#include "platform/paths.h"
#include "platform/whole_file.h"

namespace kalimbo {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "test files hold little-endian samples, written from memory as they are");

std::string ToneFileName(const std::string& output_path, uint16_t half_hz_step) {
  std::string name = output_path;
  name += platform::kPathSeparator;
  name += "hz" + std::to_string(half_hz_step / 2);
  if (half_hz_step % 2 != 0) name += "_5";
  return name + ".wav";
}

// The file is written under another name and takes its own only when whole:
// a sweep stopped mid-file (Ctrl-C, a kill) leaves no short test file, and
// one that cannot be written costs no older file of its name.
WriteResult WriteToneFile(const std::string& file_name, const ToneHeader& header,
                          const ToneSamples& samples) {
  std::string reason;
  if (platform::WriteWholeFile(file_name, {{header.data(), header.size()}, {samples.data(), sizeof samples}},
                               reason))
    return {};
  return {false, reason};
}

}  // namespace kalimbo
