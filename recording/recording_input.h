#pragma once
// A recording as the analysis reads it: the file itself, read from its
// first byte, or bytes in memory (standard input, a caller's bytes, a
// conversion), with what there is to say about it. Opened once for each
// pass. A recording in another format, or a WAVE file whose header is not
// the analysers' input, is converted as zolvexprep converts, unless the
// reading says to convert everything or nothing.

#include <string>
#include <vector>

#include "platform/raw_file.h"

namespace recording {

struct InputReading {
  bool convert = false;  // every recording converted
  bool raw = false;      // none: read from the first byte whatever it holds
};

class RecordingInput {
 public:
  // False with the reason, e.g. "cannot decode: ...".
  bool TakeFile(const std::string& path, InputReading reading, std::string& problem);
  bool TakeBytes(std::string bytes, InputReading reading, std::string& problem);
  // A handle at the first byte; false with in.ErrorText().
  bool Open(platform::RawFile& in) const;
  // What the analysis of this input should be read with: its conversion, or
  // the word on a file read as samples that holds something else.
  const std::vector<std::string>& notices() const { return notices_; }
  // Whether the notices are also to be told before the analysis, as the
  // analysers tell a file read as samples that is none.
  bool TellsNotices() const { return told_; }

 private:
  // `in_memory`: the recording is bytes_, else the file at path_.
  bool Take(bool in_memory, InputReading reading, std::string& problem);

  std::string path_;
  bool in_memory_ = false;
  std::string bytes_;
  std::vector<std::string> notices_;
  bool told_ = false;
};

}  // namespace recording
