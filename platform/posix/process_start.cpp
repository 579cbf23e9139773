#include "platform/process_start.h"

#include "platform/process.h"

namespace platform {

// A path when started by one, a bare name when the shell found the program
// through PATH: then the log lives in the current directory.
std::string ProgramArgumentZero(const std::string& given) { return given; }

void UseRawStandardStreams() {}

}  // namespace platform
