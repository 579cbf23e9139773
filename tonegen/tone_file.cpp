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

namespace {

// Beside the test file and hidden, so that no search for test files finds
// it unfinished.
std::string UnfinishedName(const std::string& file_name) {
  const size_t separator = file_name.rfind(platform::kPathSeparator);
  const size_t name = separator == std::string::npos ? 0 : separator + 1;
  return file_name.substr(0, name) + "." + file_name.substr(name) + ".part";
}

}  // namespace

// The file is written under another name and takes its own only when whole:
// a sweep stopped mid-file (Ctrl-C, a kill) leaves no short test file, and
// one that cannot be written costs no older file of its name.
WriteResult WriteToneFile(const std::string& file_name, const ToneHeader& header,
                          const ToneSamples& samples) {
  const std::string unfinished = UnfinishedName(file_name);
  platform::RawFile file;
  if (!file.Create(unfinished)) return {false, file.ErrorText()};
  const bool written = file.Write(header.data(), header.size()) &&
                       file.Write(samples.data(), sizeof samples) && file.Close();
  std::string reason;
  if (written && platform::RenameFile(unfinished, file_name, reason)) return {};
  if (!written) reason = file.ErrorText();
  file.Close();
  platform::RemoveFile(unfinished);
  return {false, reason};
}

}  // namespace tonegen
