#pragma once
// Standard input and standard error as the command-line tools use them,
// beside the console (console.h), which is standard output.

#include <string>

namespace platform {

// Every byte of standard input up to its end. False with the system's reason.
bool ReadStandardInput(std::string& bytes, std::string& reason);

// Whether standard error is a terminal (on Windows, a real console).
bool ErrorStreamIsTerminal();

}  // namespace platform
