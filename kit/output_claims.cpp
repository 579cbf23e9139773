#include "kit/output_claims.h"

#include "kit/display_name.h"
#include "platform/file_queries.h"

namespace kit {

std::optional<std::string> OutputClaims::Refusal(const std::string& output) const {
  if (written_.count(output) != 0) {
    return DisplayName(output) + " was already written for another FILE; skipped";
  }
  for (const std::string& input : inputs_) {
    if (platform::SameFile(input, output)) {
      return DisplayName(output) + " would replace the input " + DisplayName(input) + "; skipped";
    }
  }
  return std::nullopt;
}

}  // namespace kit
