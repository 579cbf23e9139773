// zolvextrack: each recording's analysis frame by frame, as a table and a plot.

#include <iostream>
#include <string>
#include <vector>

#include "kit/console_kit.h"
#include "kit/display_name.h"
#include "kit/usage_error.h"
#include "zolvextrack/options.h"
#include "zolvextrack/run.h"
#include "zolvextrack/summary_file.h"

namespace {

int BadCommandLine(const std::string& what) {
  return kit::TellBadCommandLine("zolvextrack", zolvextrack::kTrackUsage, what);
}

}  // namespace

int main(int argc, char** argv) {
  using zolvextrack::TrackCommand;
  const zolvextrack::ParsedTrackCommandLine parsed =
      zolvextrack::ParseTrackCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (parsed.command) {
    case TrackCommand::kHelp: std::cout << zolvextrack::kTrackUsage << zolvextrack::kTrackHelp; return 0;
    case TrackCommand::kVersion: std::cout << "zolvextrack " << VSA_VERSION << '\n'; return 0;
    case TrackCommand::kBadUsage: return BadCommandLine(parsed.error);
    case TrackCommand::kRun: break;
  }
  const std::string& dir = parsed.options.output_dir;
  if (!kit::IsDirectory(dir)) {
    return BadCommandLine("output directory '" + kit::DisplayName(dir) +
                          "' is not a directory");
  }
  const std::string summary_problem = zolvextrack::SummaryFileProblem(parsed.options);
  if (!summary_problem.empty()) return BadCommandLine(summary_problem);
  return zolvextrack::TrackFiles(parsed.options);
}
