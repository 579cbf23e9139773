/*
 * Prints the tool's name, the complaint, the usage and a --help hint, then returns status 2.
 */
#include "kit/usage_error.h"

#include <iostream>

namespace kit {

int TellBadCommandLine(const std::string& tool, const char* usage, const std::string& what) {
  std::cerr << tool << ": " << what << '\n'
            << usage << "Try '" << tool << " --help' for more information.\n";
  return kBadCommandLineStatus;
}

}  // namespace kit
