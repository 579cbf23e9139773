/*
 * Fetches the three arguments into the run state and checks them, threshold first, then input
 * files, then output path. An empty message means that all passed.
 */
#include "zolvex/command_line.h"

#include "analysis/threshold_text.h"
#include "kit/console_kit.h"
#include "platform/directory_search.h"
#include "platform/path_text.h"
#include "platform/process.h"

namespace zolvex {

std::string CheckCommandLine(RunState& state) {
  if (state.threshold_typed.empty()) return "Incomplete Command Line.";
  // Fills state.threshold as well as giving the verdict.
  switch (analysis::ParseThreshold(state.threshold_typed, state.threshold)) {
    case analysis::ThresholdVerdict::kNonNumeric:
      return "Non-numeric Threshold Value.";
    case analysis::ThresholdVerdict::kInvalid:
      return "Invalid Threshold Value.";
    case analysis::ThresholdVerdict::kAccepted:
      break;
  }
  if (!platform::MatchesAnyFile(state.input_files)) return "Can't Find Input Files.";
  // Done before the directory test, so the path tested is the one that start-up later extends with
  // a separator.
  platform::RemoveOneTrailingSeparator(state.output_path);
  if (!kit::IsDirectory(state.output_path)) return "Invalid Ouput Path.";
  return "";
}

void ParseCommandLine(RunState& state) {
  state.input_files = platform::Argument(1);
  state.output_path = platform::Argument(2);
  state.threshold_typed = platform::Argument(3);
  const std::string message = CheckCommandLine(state);
  if (!message.empty()) kit::FatalExit(message);
}

}  // namespace zolvex
