/*
 * Settles a command line before a tool starts its work. Both functions return an exit status when
 * the caller should stop, and nothing when it may go on.
 */
#include "kit/tool_command.h"

#include <iostream>

#include "kit/console_kit.h"
#include "kit/display_name.h"
#include "kit/usage_error.h"
#include "platform/file_queries.h"

namespace kit {

std::optional<int> AnswerUnlessRun(const ToolTexts& tool, ToolCommand command, const std::string& error) {
  switch (command) {
    case ToolCommand::kHelp: std::cout << tool.usage << tool.help; return 0;
    case ToolCommand::kVersion: std::cout << tool.name << ' ' << tool.version << '\n'; return 0;
    case ToolCommand::kBadUsage: return TellBadCommandLine(tool.name, tool.usage, error);
    case ToolCommand::kRun: break;
  }
  return std::nullopt;
}

std::optional<int> RefuseMissingOutputDir(const ToolTexts& tool, const std::string& dir) {
  if (IsDirectory(dir)) return std::nullopt;
  // An identity means that something other than a folder has this name, so the message can tell
  // that case from a path that names nothing.
  const char* what = platform::IdentityOf(dir) ? "is not a directory" : "does not exist";
  return TellBadCommandLine(tool.name, tool.usage, "output directory '" + DisplayName(dir) + "' " + what);
}

}  // namespace kit
