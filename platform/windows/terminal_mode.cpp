#include "platform/terminal_mode.h"

#include "platform/windows/windows_api.h"

namespace platform::terminal {

namespace {
HANDLE Keyboard() { return GetStdHandle(STD_INPUT_HANDLE); }
DWORD given_mode;
volatile LONG mode_changed = 0;
// Key events only: no line editing or echo, no mouse or window events, no
// escape sequences for keys; Ctrl-C stays with the console's handler.
constexpr DWORD kDropped = ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_MOUSE_INPUT |
                           ENABLE_WINDOW_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT;
}  // namespace

bool KeyboardIsTerminal() {
  static const bool is_console = [] {
    DWORD mode;
    return GetConsoleMode(Keyboard(), &mode) != 0;
  }();
  return is_console;
}

bool InForeground() { return true; }

void EnterKeyMode() {
  DWORD present;
  if (mode_changed || !KeyboardIsTerminal() || !GetConsoleMode(Keyboard(), &present)) return;
  given_mode = present;
  if (SetConsoleMode(Keyboard(), (present & ~kDropped) | ENABLE_PROCESSED_INPUT)) mode_changed = 1;
}

void RestoreMode() {
  if (!mode_changed) return;
  SetConsoleMode(Keyboard(), given_mode);
  mode_changed = 0;
}

}  // namespace platform::terminal
