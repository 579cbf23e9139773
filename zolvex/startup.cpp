/*
 * Brings a run from nothing to ready: the abort hook, the screen, the checked command line, the
 * directories, the log and last the buffers. Each step relies on those before it, since the
 * directories come from checked arguments and the log's path from the home directory. The warning
 * pair for each arithmetic is also kept here.
 */
#include "zolvex/startup.h"

#include "kit/arith.h"
#include "kit/console_kit.h"
#include "kit/short_text.h"
#include "platform/console.h"
#include "platform/path_text.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "zolvex/command_line.h"
#include "zolvex/log_file.h"

namespace zolvex {

namespace {

// The abort hook takes no argument, so the run it must release is kept here; it is set before the
// hook is handed over.
RunState* aborting_run = nullptr;
void ReleaseOnAbort() { ReleaseRunBuffers(*aborting_run); }

void ConfigureKitFor(RunState& state) {
  aborting_run = &state;
  kit::KitSettings settings;
  settings.abort_release = &ReleaseOnAbort;
  // The start-up screen writes the command line itself.
  settings.echo_command_line = false;
  kit::ConfigureKit(settings);
}

void WriteStartUpScreen(const BuildWarning& warning) {
  const std::string lines[] = {
      warning.first,
      warning.second,
      "",
      "",
      "        See Briskel.txt or .htm for details.",
      "",
      "Command line:  zolvex  InputFiles  OutputPath  StressThreshold",
      "",
      "StressThreshold as a percentage: 1 - 99%",
      "",
      "  Example for top 20%: zolvex c:\\vsa\\in\\*.wav c:\\vsa\\out 80%",
      "",
      "StressThreshold as absolute, in Hz x 10, 80 - 120",
      "",
      "  Example for 10 Hz:   zolvex c:\\vsa\\in\\*.wav c:\\vsa\\out 100",
      "",
      kit::ShortText(kit::CommandLineEcho()),
      "",
  };
  for (const std::string& line : lines) platform::ConsoleWriteLine(line);
}

void DeriveDirectories(RunState& state) {
  state.home_dir = platform::SplitPath(platform::Argument(0)).directory;
  state.input_dir = platform::SplitPath(state.input_files).directory;
  // One trailing separator is already gone from output_path, so a path typed with or without it
  // gives the same directory.
  state.output_dir = state.output_path + platform::kPathSeparator;
  state.log.path = LogPath(state.home_dir);
}

}  // namespace

void StartUp(RunState& state, const BuildWarning& warning) {
  ConfigureKitFor(state);
  platform::ConsoleClearScreen();
  WriteStartUpScreen(warning);
  ParseCommandLine(state);
  platform::ConsoleWriteLine("Working... Press ESC to abort. (It may take a few seconds to exit.)");
  platform::ConsoleWriteLine("");
  DeriveDirectories(state);
  CreateLogIfMissing(state.log);
  // Taken last, so a command line that is refused leaves no buffers to release.
  TakeRunBuffers(state);
}

template <>
const BuildWarning& BuildWarningOf<kit::HardArith>() {
  // Static, because the caller is given a reference to it.
  static const BuildWarning warning{"Warning! If your computer doesn't have a math coprocessor,",
                                    "you should use ZOLVEXSW.EXE for much greater speed."};
  return warning;
}

template <>
const BuildWarning& BuildWarningOf<kit::SoftArith>() {
  static const BuildWarning warning{"Warning! If your computer has a math coprocessor,",
                                    "you should use ZOLVEX.EXE for much greater speed."};
  return warning;
}

}  // namespace zolvex
