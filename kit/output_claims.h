#pragma once
// The outputs of one run of a tool that writes a file per input: none may
// replace one of the run's inputs (links included), nor an output that an
// earlier input of the run already wrote.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kit/file_identity_table.h"

namespace kit {

class OutputClaims {
 public:
  // Takes each input's identity once.
  explicit OutputClaims(const std::vector<std::string>& inputs);

  // Why `output` may not be written, e.g. "out/a.wav would replace the input
  // a.wav; skipped"; nothing when it may.
  std::optional<std::string> Refusal(const std::string& output) const;
  void Written(const std::string& output);
  const std::set<std::string>& written() const { return written_; }

 private:
  FileIdentityTable inputs_;
  FileIdentityTable written_files_;
  std::set<std::string> written_;
};

}  // namespace kit
