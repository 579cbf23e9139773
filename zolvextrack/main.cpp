// zolvextrack: each recording's analysis frame by frame, as a table and a plot.

#include <string>
#include <vector>

#include "kit/tool_command.h"
#include "kit/usage_error.h"
#include "platform/process.h"
#include "platform/signal_handlers.h"
#include "zolvextrack/options.h"
#include "zolvextrack/report.h"
#include "zolvextrack/run.h"
#include "zolvextrack/summary_file.h"

// Checks the command line step by step and then runs the tool, returning the first status that
// settles the matter. Streams and signal handlers are set up before anything is parsed or told.
// AnswerUnlessRun comes ahead of the other checks, so these see only options that are meant to be
// run. The output folders are checked next, then the summary file and the report folder, the
// optional ones only when given, and TrackFiles supplies the exit status at the end.
int main(int argc, char** argv) {
  const kit::ToolTexts tool{"zolvextrack", zolvextrack::kTrackUsage, zolvextrack::kTrackHelp, VSA_VERSION};
  platform::UseRawStandardStreams();
  platform::InstallToolSignalHandlers();
  const zolvextrack::ParsedTrackCommandLine parsed =
      zolvextrack::ParseTrackCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (const auto status = kit::AnswerUnlessRun(tool, parsed.command, parsed.error)) return *status;
  if (const auto status = kit::RefuseMissingOutputDir(tool, parsed.options.output_dir)) return *status;
  if (!parsed.options.marked_dir.empty()) {
    if (const auto status = kit::RefuseMissingOutputDir(tool, parsed.options.marked_dir)) return *status;
  }
  const std::string summary_problem = zolvextrack::SummaryFileProblem(parsed.options);
  if (!summary_problem.empty()) return kit::TellBadCommandLine(tool.name, tool.usage, summary_problem);
  if (!parsed.options.report_dir.empty()) {
    const std::string report_problem = zolvextrack::ReportDirProblem(parsed.options.report_dir);
    if (!report_problem.empty()) return kit::TellBadCommandLine(tool.name, tool.usage, report_problem);
  }
  return zolvextrack::TrackFiles(parsed.options);
}
