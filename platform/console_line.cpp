#include <string>

#include "platform/console.h"

namespace platform {

// One write: a line reaches the screen whole.
void ConsoleWriteLine(std::string_view text) {
  std::string line;
  line.reserve(text.size() + 2);
  line.append(text).append("\r\n");
  ConsoleWrite(line);
}

}  // namespace platform
