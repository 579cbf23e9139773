#pragma once
// How the tools with options refuse a bad command line.

#include <string>

namespace kit {

constexpr int kBadCommandLineStatus = 2;

// "TOOL: WHAT", the usage and a pointer to --help on standard error;
// returns the exit status for a bad command line.
int TellBadCommandLine(const std::string& tool, const char* usage, const std::string& what);

}  // namespace kit
