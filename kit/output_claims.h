#pragma once
// The outputs of one run of a tool that writes a file per input: none may
// replace one of the run's inputs (links included), nor an output that an
// earlier input of the run already wrote.

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kit {

class OutputClaims {
 public:
  explicit OutputClaims(const std::vector<std::string>& inputs) : inputs_(inputs) {}

  // Why `output` may not be written, e.g. "out/a.wav would replace the input
  // a.wav; skipped"; nothing when it may.
  std::optional<std::string> Refusal(const std::string& output) const;
  void Written(const std::string& output) { written_.insert(output); }
  const std::set<std::string>& written() const { return written_; }

 private:
  const std::vector<std::string>& inputs_;
  std::set<std::string> written_;
};

}  // namespace kit
