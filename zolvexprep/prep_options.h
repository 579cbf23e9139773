#pragma once
// The command line of zolvexprep:
//   zolvexprep [-o DIR] [-O NAME] [--channel N|mix] [--dither] [-j N]
//              [--keep-folders] [-q] FILE...

#include <string>
#include <vector>

#include "kit/tool_command.h"
#include "recording/conversion.h"

namespace zolvexprep {

struct PrepOptions {
  std::string output_dir = ".";
  std::string output_name;  // -O: the one FILE's output; "-" is standard output
  recording::ConversionSettings settings;
  unsigned jobs = 0;          // files side by side; 0: one per usable processor
  bool keep_folders = false;  // outputs in the FILEs' folders under DIR
  bool quiet = false;         // no summary lines, no progress
  std::vector<std::string> files;  // "-" is standard input
};

using PrepCommand = kit::ToolCommand;
using ParsedPrepCommandLine = kit::ParsedToolLine<PrepOptions>;

// `args` without the program name.
ParsedPrepCommandLine ParsePrepCommandLine(const std::vector<std::string>& args);

extern const char kPrepUsage[];
extern const char kPrepHelp[];

}  // namespace zolvexprep
