#pragma once
// A FILE as the analysis reads it: the file itself, read from its first
// byte, or bytes in memory (standard input, a conversion), with what there
// is to say about it. Opened once for each pass. A recording in another
// format, or a WAVE file whose header is not the analysers' input, is
// converted as zolvexprep converts; --convert converts everything, --raw
// nothing.

#include <string>
#include <vector>

#include "platform/raw_file.h"
#include "zolvextrack/options.h"

namespace zolvextrack {

class TrackInput {
 public:
  // False with the reason, e.g. "cannot read standard input: Is a directory".
  bool Take(const std::string& file, const TrackOptions& options, std::string& problem);
  // The same for a recording's bytes in memory, named `file`.
  bool TakeBytes(const std::string& file, std::string bytes, const TrackOptions& options,
                 std::string& problem);
  // A handle at the first byte; false with in.ErrorText().
  bool Open(platform::RawFile& in) const;
  // What the analysis of this input should be read with: its conversion, or
  // the word on a file read as samples that holds something else.
  const std::vector<std::string>& notices() const { return notices_; }
  // Whether the notices are also to be told on standard error before the
  // analysis, as the analysers tell a file read as samples that is none.
  bool TellsNotices() const { return told_; }

 private:
  // `from_input`: the recording is bytes_, else the file `file`.
  bool TakeFrom(const std::string& file, bool from_input, const TrackOptions& options, std::string& problem);

  std::string path_;
  bool in_memory_ = false;
  std::string bytes_;
  std::vector<std::string> notices_;
  bool told_ = false;
};

}  // namespace zolvextrack
