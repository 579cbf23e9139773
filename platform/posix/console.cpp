/*
 * Writes text straight to standard output, going on after partial writes, and clears the screen
 * only when that output is a terminal, so a redirected file gets no escape sequences.
 */
#include "platform/console.h"

#include <unistd.h>

#include "platform/posix/retry_interrupted.h"

namespace platform {

void ConsoleWrite(std::string_view text) {
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t written = RetryInterrupted([&] { return ::write(STDOUT_FILENO, data, left); });
    if (written <= 0) return;  // the screen is gone; nothing to tell it with
    data += written;
    left -= static_cast<size_t>(written);
  }
}

bool ConsoleIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

void ConsoleClearScreen() {
  if (ConsoleIsTerminal()) ConsoleWrite("\x1b[H\x1b[2J");
}

}  // namespace platform
