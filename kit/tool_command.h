#pragma once
// The command line of a tool with options, up to the point where its work
// begins: the options walked, --help and --version answered on standard
// output, a bad command line refused on standard error, the output folder
// checked. The converter and the track tool differ only in their options.

#include <optional>
#include <string>
#include <vector>

#include "kit/option_words.h"

namespace kit {

enum class ToolCommand { kRun, kHelp, kVersion, kBadUsage };

template <class Options>
struct ParsedToolLine {
  ToolCommand command = ToolCommand::kRun;
  Options options;    // with a `files` list of the operands
  std::string error;  // for kBadUsage: what is wrong, one line
};

// Walks `args` (without the program name) into `parsed`, whose options hold
// their defaults; apply(id, value, parsed) takes each option as
// ParseOptionWords describes and sets kHelp or kVersion to end the walk.
// At least one FILE is needed to run.
template <class Options, class Apply>
ParsedToolLine<Options> ParseToolLine(const std::vector<std::string>& args, const std::vector<OptionSpec>& known,
                                      ParsedToolLine<Options> parsed, Apply apply) {
  const auto take = [&](int id, const std::string& value) { return apply(id, value, parsed); };
  if (!ParseOptionWords(args, known, take, parsed.options.files, parsed.error)) {
    if (parsed.command == ToolCommand::kRun) parsed.command = ToolCommand::kBadUsage;
  } else if (parsed.options.files.empty()) {
    parsed.command = ToolCommand::kBadUsage;
    parsed.error = "no FILE given";
  }
  return parsed;
}

struct ToolTexts {
  const char* name;
  const char* usage;
  const char* help;
  const char* version;
};

// The exit status of a command answered here; nothing when it is to run.
std::optional<int> AnswerUnlessRun(const ToolTexts& tool, ToolCommand command, const std::string& error);

// The status of a bad command line when `dir` is not a folder; nothing when it is.
std::optional<int> RefuseMissingOutputDir(const ToolTexts& tool, const std::string& dir);

}  // namespace kit
