#pragma once
// The command line of zolvexprep:
//   zolvexprep [-o DIR] [--channel N|mix] [--dither] FILE...

#include <string>
#include <vector>

#include "kit/tool_command.h"
#include "recording/conversion.h"

namespace zolvexprep {

struct PrepOptions {
  std::string output_dir = ".";
  recording::ConversionSettings settings;
  std::vector<std::string> files;
};

using PrepCommand = kit::ToolCommand;
using ParsedPrepCommandLine = kit::ParsedToolLine<PrepOptions>;

// `args` without the program name.
ParsedPrepCommandLine ParsePrepCommandLine(const std::vector<std::string>& args);

extern const char kPrepUsage[];
extern const char kPrepHelp[];

}  // namespace zolvexprep
