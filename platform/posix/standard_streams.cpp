#include "platform/standard_streams.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/posix/retry_interrupted.h"
#include "platform/standard_input_blocks.h"

namespace platform {
namespace {

constexpr size_t kBlockBytes = 65536;

bool WriteOutput(const char* bytes, size_t count, std::string& reason) {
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

}  // namespace

bool ReadInputBlocks(const InputBlockTake& take, std::string& reason) {
  std::vector<char> buffer(kBlockBytes);
  for (;;) {
    const ssize_t got = RetryInterrupted([&] { return ::read(STDIN_FILENO, buffer.data(), buffer.size()); });
    if (got == 0) return true;
    if (got < 0) {
      reason = std::strerror(errno);
      return false;
    }
    if (!take(buffer.data(), static_cast<size_t>(got), reason)) return false;
  }
}

bool CopyToStandardOutput(RawFile& file, uint64_t size, std::string& reason) {
  std::vector<char> buffer(kBlockBytes);
  for (uint64_t at = 0; at < size;) {
    size_t got = 0;
    const size_t want = static_cast<size_t>(std::min<uint64_t>(buffer.size(), size - at));
    if (!file.ReadAt(at, buffer.data(), want, got) || got == 0) {
      reason = got == 0 && !file.Failed() ? "the file ended early" : file.ErrorText();
      return false;
    }
    if (!WriteOutput(buffer.data(), got, reason)) return false;
    at += got;
  }
  return true;
}

bool ErrorStreamIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace platform
