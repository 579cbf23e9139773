/*
 * Joins three parts into one line, passing just the path through DisplayName, as file names may
 * hold control characters.
 */
#include "kit/file_problem.h"

#include "kit/display_name.h"
#include "platform/console.h"

namespace kit {

void TellFileProblem(const std::string& what_failed, const std::string& path,
                     const std::string& reason) {
  platform::ConsoleWriteLine(what_failed + " " + DisplayName(path) + ": " + reason);
}

}  // namespace kit
