// zolvexprep: any recording made the analysers' 11025 Hz mono 16-bit input.

#include <string>
#include <vector>

#include "kit/tool_command.h"
#include "platform/process.h"
#include "platform/signal_handlers.h"
#include "zolvexprep/prep_options.h"
#include "zolvexprep/prep_run.h"

int main(int argc, char** argv) {
  const kit::ToolTexts tool{"zolvexprep", zolvexprep::kPrepUsage, zolvexprep::kPrepHelp, VSA_VERSION};
  // Set before parsing, so that help and error answers also use the raw streams.
  platform::UseRawStandardStreams();
  platform::InstallToolSignalHandlers();
  const zolvexprep::ParsedPrepCommandLine parsed =
      zolvexprep::ParsePrepCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  // A status here means the command is already answered, and it becomes the exit code.
  if (const auto status = kit::AnswerUnlessRun(tool, parsed.command, parsed.error)) return *status;
  // Checked before PrepareFiles, so a missing output directory stops the run before any input is
  // handled.
  if (const auto status = kit::RefuseMissingOutputDir(tool, parsed.options.output_dir)) return *status;
  return zolvexprep::PrepareFiles(parsed.options);
}
