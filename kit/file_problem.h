#pragma once

#include <string>

namespace kit {

// One console line naming a file and the system's reason, e.g.
// "Can't read /x/a.wav: Permission denied".
void TellFileProblem(const std::string& what_failed, const std::string& path,
                     const std::string& reason);

}  // namespace kit
