#include "kalimbo/tone_file.h"

#include "platform/paths.h"
#include "platform/whole_file.h"
#include "tone/tone_bytes.h"

namespace kalimbo {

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
WriteResult WriteToneFile(const std::string& file_name, const tone::ToneHeader& header,
                          const tone::ToneSamples& samples) {
  const std::string bytes = tone::ToneFileBytes(header, samples);
  std::string reason;
  if (platform::WriteWholeFile(file_name, {{bytes.data(), bytes.size()}}, reason)) return {};
  return {false, reason};
}

}  // namespace kalimbo
