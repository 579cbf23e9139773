#include "tonegen/tone_file.h"

#include "platform/paths.h"
#include "platform/raw_file.h"

namespace tonegen {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "test files hold little-endian samples, written from memory as they are");

std::string ToneFileName(const std::string& output_path, uint16_t half_hz_step) {
  std::string name = output_path;
  name += platform::kPathSeparator;
  name += "hz" + std::to_string(half_hz_step / 2);
  if (half_hz_step % 2 != 0) name += "_5";
  return name + ".wav";
}

WriteResult WriteToneFile(const std::string& file_name, const ToneHeader& header,
                          const ToneSamples& samples) {
  platform::RawFile file;
  if (!file.Create(file_name)) return {false, file.ErrorText()};
  const bool written = file.Write(header.data(), header.size()) &&
                       file.Write(samples.data(), sizeof samples) && file.Close();
  if (written) return {};
  WriteResult failed{false, file.ErrorText()};
  file.Close();
  platform::RemoveFile(file_name);
  return failed;
}

}  // namespace tonegen
