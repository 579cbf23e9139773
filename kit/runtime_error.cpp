/*
 * Writes the report, its code padded to three digits, before ending the process with that code as
 * exit status; control does not return to the caller.
 */
#include "kit/runtime_error.h"

#include <cstdio>
#include <string>

#include "platform/console.h"
#include "platform/process.h"

namespace kit {

void RuntimeError(RuntimeCode code, const char* location, int line) {
  char text[32];
  std::snprintf(text, sizeof text, "%03d", static_cast<int>(code));
  platform::ConsoleWriteLine(std::string("Runtime error ") + text + " at " + location + ":" +
                             std::to_string(line) + ".");
  platform::EndProcess(static_cast<int>(code));
}

}  // namespace kit
