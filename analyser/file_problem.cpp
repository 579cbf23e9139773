/*
 * Writes one console line for a failed file operation: what failed, the path's display name, a
 * colon and the reason.
 */
#include "analyser/file_problem.h"

#include "analyser/display_name.h"
#include "platform/console.h"

namespace analyser {

void TellFileProblem(const std::string& what_failed, const std::string& path,
                     const std::string& reason) {
  platform::ConsoleWriteLine(what_failed + " " + DisplayName(path) + ": " + reason);
}

}  // namespace analyser
