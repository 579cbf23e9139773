#include "platform/standard_streams.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/retry_interrupted.h"

namespace platform {

bool ReadStandardInput(std::string& bytes, std::string& reason) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = RetryInterrupted([&] { return ::read(STDIN_FILENO, buffer, sizeof buffer); });
    if (got == 0) return true;
    if (got < 0) {
      reason = std::strerror(errno);
      return false;
    }
    bytes.append(buffer, static_cast<size_t>(got));
  }
}

bool ErrorStreamIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace platform
