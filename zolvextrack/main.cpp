// zolvextrack: each recording's analysis frame by frame, as a table and a plot.

#include <iostream>
#include <string>
#include <vector>

#include "kit/console_kit.h"
#include "kit/display_name.h"
#include "platform/process.h"
#include "zolvextrack/options.h"
#include "zolvextrack/run.h"

namespace {

constexpr int kBadCommandLine = 2;

int BadCommandLine(const std::string& what) {
  std::cerr << "zolvextrack: " << what << '\n'
            << zolvextrack::kTrackUsage << "Try 'zolvextrack --help' for more information.\n";
  return kBadCommandLine;
}

}  // namespace

int main(int argc, char** argv) {
  platform::UseRawStandardStreams();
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
  return zolvextrack::TrackFiles(parsed.options);
}
