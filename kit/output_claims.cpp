/*
 * Checks a proposed output against the run's inputs and its earlier outputs; Refusal knows of an
 * earlier output only once Written has been called for it.
 */
#include "kit/output_claims.h"

#include "kit/display_name.h"

namespace kit {

OutputClaims::OutputClaims(const std::vector<std::string>& inputs) {
  for (const std::string& input : inputs) inputs_.Add(input, input);
}

std::optional<std::string> OutputClaims::Refusal(const std::string& output) const {
  // The exact name is tried first; the identity table is asked only when that name is new.
  if (written_.count(output) != 0 || written_files_.Find(output) != nullptr) {
    return DisplayName(output) + " was already written for another FILE; skipped";
  }
  if (const std::string* input = inputs_.Find(output)) {
    return DisplayName(output) + " would replace the input " + DisplayName(*input) + "; skipped";
  }
  return std::nullopt;
}

void OutputClaims::Written(const std::string& output) {
  written_.insert(output);
  written_files_.Add(output, output);
}

}  // namespace kit
