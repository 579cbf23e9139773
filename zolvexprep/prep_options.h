#pragma once
// The command line of zolvexprep:
//   zolvexprep [-o DIR] [--channel N|mix] [--dither] FILE...

#include <string>
#include <vector>

#include "zolvexprep/conversion.h"

namespace zolvexprep {

struct PrepOptions {
  std::string output_dir = ".";
  ConversionSettings settings;
  std::vector<std::string> files;
};

enum class PrepCommand { kRun, kHelp, kVersion, kBadUsage };

struct ParsedPrepCommandLine {
  PrepCommand command = PrepCommand::kRun;
  PrepOptions options;
  std::string error;  // for kBadUsage: what is wrong, one line
};

// `args` without the program name.
ParsedPrepCommandLine ParsePrepCommandLine(const std::vector<std::string>& args);

extern const char kPrepUsage[];
extern const char kPrepHelp[];

}  // namespace zolvexprep
