// zolvexprep: any recording made the analysers' 11025 Hz mono 16-bit input.

#include <iostream>
#include <string>
#include <vector>

#include "kit/console_kit.h"
#include "kit/display_name.h"
#include "kit/usage_error.h"
#include "zolvexprep/prep_options.h"
#include "zolvexprep/prep_run.h"

namespace {

int BadCommandLine(const std::string& what) {
  return kit::TellBadCommandLine("zolvexprep", zolvexprep::kPrepUsage, what);
}

}  // namespace

int main(int argc, char** argv) {
  using zolvexprep::PrepCommand;
  const zolvexprep::ParsedPrepCommandLine parsed =
      zolvexprep::ParsePrepCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (parsed.command) {
    case PrepCommand::kHelp: std::cout << zolvexprep::kPrepUsage << zolvexprep::kPrepHelp; return 0;
    case PrepCommand::kVersion: std::cout << "zolvexprep " << VSA_VERSION << '\n'; return 0;
    case PrepCommand::kBadUsage: return BadCommandLine(parsed.error);
    case PrepCommand::kRun: break;
  }
  const std::string& dir = parsed.options.output_dir;
  if (!kit::IsDirectory(dir)) {
    return BadCommandLine("output directory '" + kit::DisplayName(dir) + "' is not a directory");
  }
  return zolvexprep::PrepareFiles(parsed.options);
}
