/*
 * Records the arguments and sets up streams, keyboard and signal handlers at the start, and gives
 * the keyboard its mode back at the end. StartProcess has to run first: until then Argument finds
 * an empty list.
 */
#include "platform/process.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/process_start.h"
#include "platform/signal_handlers.h"
#include "platform/terminal_mode.h"
#include "platform/unfinished_file.h"

namespace platform {

namespace {
std::vector<std::string>& Arguments() {
  static std::vector<std::string> arguments;
  return arguments;
}
}  // namespace

void StartProcess(int argc, char** argv) {
  Arguments().assign(argv, argv + argc);
  if (!Arguments().empty()) Arguments()[0] = ProgramArgumentZero(Arguments()[0]);
  UseRawStandardStreams();
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  terminal::EnterKeyMode();
  std::atexit(terminal::RestoreMode);  // also a return from main
  InstallSignalHandlers();
}

void EndProcess(int exit_code) {
  EndUnfinished();
  // std::exit runs RestoreMode again through atexit; that second call finds the mode already back
  // and returns.
  terminal::RestoreMode();
  std::exit(exit_code);
}

std::string Argument(int index) {
  const auto& arguments = Arguments();
  return index >= 0 && static_cast<size_t>(index) < arguments.size() ? arguments[index] : "";
}

}  // namespace platform
