#pragma once
// A FILE as the analysis reads it: the file itself, read from its first
// byte, or bytes in memory (standard input, a conversion), with what there
// is to say about it. Opened once for each pass.

#include <string>
#include <vector>

#include "platform/raw_file.h"
#include "zolvextrack/options.h"

namespace zolvextrack {

class TrackInput {
 public:
  // False with the reason, e.g. "cannot read standard input: Is a directory".
  bool Take(const std::string& file, const TrackOptions& options, std::string& problem);
  // A handle at the first byte; false with in.ErrorText().
  bool Open(platform::RawFile& in) const;
  // What the analysis of this input should be read with, e.g. the header's
  // word on a WAVE file that is no canonical input.
  const std::vector<std::string>& notices() const { return notices_; }

 private:
  std::string path_;
  bool in_memory_ = false;
  std::string bytes_;
  std::vector<std::string> notices_;
};

}  // namespace zolvextrack
