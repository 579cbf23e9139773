/*
 * Switches a terminal keyboard to byte-by-byte input without echo and puts the given mode back;
 * the two may alternate, as around a stop and a continue.
 */
#include "platform/terminal_mode.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

namespace platform::terminal {

namespace {
struct termios given_mode;
volatile sig_atomic_t mode_changed = 0;
}  // namespace

bool KeyboardIsTerminal() {
  static const bool is_terminal = ::isatty(STDIN_FILENO) == 1;
  return is_terminal;
}

bool InForeground() { return ::tcgetpgrp(STDIN_FILENO) == ::getpgrp(); }

void EnterKeyMode() {
  // A background process that set the terminal's mode would by default be stopped by SIGTTOU.
  if (mode_changed || !KeyboardIsTerminal() || !InForeground()) return;
  struct termios present;
  if (::tcgetattr(STDIN_FILENO, &present) != 0) return;
  given_mode = present;
  struct termios key_mode = present;
  key_mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  key_mode.c_cc[VMIN] = 1;
  key_mode.c_cc[VTIME] = 0;
  // Set last, so a signal handler that calls RestoreMode never puts back settings not yet saved.
  if (::tcsetattr(STDIN_FILENO, TCSANOW, &key_mode) == 0) mode_changed = 1;
}

void RestoreMode() {
  if (!mode_changed) return;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &given_mode);
  mode_changed = 0;
}

}  // namespace platform::terminal
