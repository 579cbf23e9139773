#pragma once
// Standard input and standard error as the command-line tools use them,
// beside the console (console.h), which is standard output.

#include <cstdint>
#include <string>

#include "platform/raw_file.h"

namespace platform {

// Every byte of standard input up to its end. False with the system's reason.
bool ReadStandardInput(std::string& bytes, std::string& reason);

// Every byte of standard input, a pipe included, into a temporary file
// (RawFile::CreateTemporary) that then holds it for reads by position.
bool SpoolStandardInput(RawFile& spool, std::string& reason);

// The first `size` bytes of `file`, read by position, to standard output
// unchanged. False with the system's reason (a closed pipe ends the program
// by its signal first, as the tools' signal handlers say).
bool CopyToStandardOutput(RawFile& file, uint64_t size, std::string& reason);

// Whether standard error is a terminal (on Windows, a real console).
bool ErrorStreamIsTerminal();

}  // namespace platform
