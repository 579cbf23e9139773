/*
 * Moves blocks between the standard streams and the caller with bare read and write, past any
 * stdio buffer; a failed call puts the system's reason in the caller's string.
 */
#include "platform/standard_streams.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/posix/retry_interrupted.h"
#include "platform/standard_input_blocks.h"

namespace platform {

bool WriteOutputBlock(const char* bytes, size_t count, std::string& reason) {
  while (count > 0) {
    const ssize_t put = RetryInterrupted([&] { return ::write(STDOUT_FILENO, bytes, count); });
    if (put < 0) {
      reason = std::strerror(errno);
      return false;
    }
    bytes += put;
    count -= static_cast<size_t>(put);
  }
  return true;
}

bool ReadInputBlocks(const InputBlockTake& take, std::string& reason) {
  std::vector<char> buffer(kStandardBlockBytes);
  for (;;) {
    const ssize_t got = RetryInterrupted([&] { return ::read(STDIN_FILENO, buffer.data(), buffer.size()); });
    if (got == 0) return true;
    if (got < 0) {
      reason = std::strerror(errno);
      return false;
    }
    // The next read overwrites the buffer, so take must be done with the bytes, or have copied
    // them, when it returns. Its refusal ends the loop.
    if (!take(buffer.data(), static_cast<size_t>(got), reason)) return false;
  }
}

bool ErrorStreamIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace platform
