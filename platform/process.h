#pragma once
// Process start and every way out. StartProcess records the arguments, puts a
// terminal keyboard in non-canonical mode, makes the console unbuffered and
// installs the Ctrl-C handler (restore the terminal, "^C" CR LF, exit 255).
// EndProcess removes a file left unfinished (unfinished_file.h) and restores
// the terminal before the process ends, on every path.

#include <string>

namespace platform {

void StartProcess(int argc, char** argv);
[[noreturn]] void EndProcess(int exit_code);

// Standard input, output and error pass every byte unchanged, line ends
// included (StartProcess does this too).
void UseRawStandardStreams();

// Argument i (0..3) as the program was started; empty when missing.
// Argument 0 is the program as its system names it: on POSIX argv[0] as
// given (a path, or a bare name found through PATH), on Windows the
// program's own full path.
std::string Argument(int index);

}  // namespace platform
