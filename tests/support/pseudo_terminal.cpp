/*
 * Holds both ends of a pseudo-terminal: the test types and reads at the master, and the child
 * takes the slave as its console after the fork. The parent keeps its own slave descriptor open,
 * so the mode can still be queried and the master doesn't report a hang-up when the child exits.
 * The end of output is therefore judged by silence, not by end of file.
 */
#include "tests/support/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace test_support {

PseudoTerminal::PseudoTerminal() {
  if (::openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) {
    master_ = slave_ = -1;
    return;
  }
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
  ::tcgetattr(slave_, &mode_before_);
  // With OPOST off a "\n" is not turned into "\r\n". The mode is read back afterwards, so
  // ModeBefore includes this change.
  mode_before_.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  ::tcsetattr(slave_, TCSANOW, &mode_before_);
  ::tcgetattr(slave_, &mode_before_);
}

PseudoTerminal::~PseudoTerminal() {
  for (const int fd : {master_, slave_}) {
    if (fd >= 0) ::close(fd);
  }
}

// setsid comes first because only a session leader can take a controlling terminal. The dup2
// copies lose close-on-exec and outlive the exec; standard error is left as it was.
void PseudoTerminal::AttachAsConsole() const {
  ::setsid();
  ::ioctl(slave_, TIOCSCTTY, 0);
  ::dup2(slave_, STDIN_FILENO);
  ::dup2(slave_, STDOUT_FILENO);
}

void PseudoTerminal::Type(const std::string& bytes) const {
  [[maybe_unused]] const ssize_t written = ::write(master_, bytes.data(), bytes.size());
}

bool PseudoTerminal::ReadFor(int milliseconds, std::string& into) const {
  struct pollfd fd {master_, POLLIN, 0};
  if (::poll(&fd, 1, milliseconds) <= 0) return false;
  char buffer[4096];
  const ssize_t got = ::read(master_, buffer, sizeof buffer);
  // An interrupted read counts as activity though nothing is appended, so ReadUntilSilent keeps
  // going.
  if (got < 0) return errno == EINTR || errno == EAGAIN;
  if (got == 0) return false;
  into.append(buffer, static_cast<size_t>(got));
  return true;
}

void PseudoTerminal::ReadUntilSilent(int milliseconds, std::string& into) const {
  while (ReadFor(milliseconds, into)) {
  }
}

struct termios PseudoTerminal::Mode() const {
  struct termios mode {};
  ::tcgetattr(slave_, &mode);
  return mode;
}

bool SameMode(const struct termios& a, const struct termios& b) {
  // Compares the flags and control characters, not the line speeds.
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace test_support
