/*
 * Holds a writing program back through a FIFO that the test reads. The constructor must run before
 * the writer starts; ReadAtLeast then lets it advance step by step, and Drain adds the remainder
 * to the same received bytes.
 */
#include "tests/hardening/copy_pipe.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

namespace hardening {

namespace {
constexpr int kOnePage = 4096;
constexpr auto kWatchdog = std::chrono::seconds(120);
}  // namespace

CopyPipe::CopyPipe(const std::string& path) {
  // On failure fd_ stays -1, which makes ReadAtLeast return false at once and Drain do nothing.
  if (::mkfifo(path.c_str(), 0666) != 0) return;
  // Opened before the writer, without waiting for it.
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ >= 0) ::fcntl(fd_, F_SETPIPE_SZ, kOnePage);
}

CopyPipe::~CopyPipe() {
  if (fd_ >= 0) ::close(fd_);
}

// False when nothing came: no writer yet, none any more, or silence.
bool CopyPipe::ReadSome(int milliseconds) {
  struct pollfd fd {fd_, POLLIN, 0};
  if (::poll(&fd, 1, milliseconds) <= 0) return false;
  char buffer[kOnePage];
  const ssize_t got = ::read(fd_, buffer, sizeof buffer);
  if (got <= 0) return false;
  received_.append(buffer, static_cast<size_t>(got));
  return true;
}

bool CopyPipe::ReadAtLeast(size_t count) {
  const auto deadline = std::chrono::steady_clock::now() + kWatchdog;
  while (received_.size() < count) {
    if (fd_ < 0 || std::chrono::steady_clock::now() > deadline) return false;
    // With the writer gone, poll returns immediately instead of waiting, so without this pause the
    // loop would spin.
    if (!ReadSome(100)) ::usleep(1000);
  }
  return true;
}

void CopyPipe::Drain() {
  while (fd_ >= 0 && ReadSome(0)) {
  }
}

}  // namespace hardening
