#include "platform/console.h"

#include "platform/windows/windows_api.h"

namespace platform {

namespace {
HANDLE Screen() { return GetStdHandle(STD_OUTPUT_HANDLE); }
}  // namespace

// Straight to the handle: no C runtime between, so no text-mode translation.
void ConsoleWrite(std::string_view text) {
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    DWORD written = 0;
    const DWORD chunk = left < (1u << 30) ? static_cast<DWORD>(left) : (1u << 30);
    if (!WriteFile(Screen(), data, chunk, &written, nullptr) || written == 0) return;
    data += written;
    left -= written;
  }
}

// A real console; NUL and files are none, whatever _isatty says of NUL.
bool ConsoleIsTerminal() {
  DWORD mode;
  return GetConsoleMode(Screen(), &mode) != 0;
}

void ConsoleClearScreen() {
  CONSOLE_SCREEN_BUFFER_INFO screen;
  if (!ConsoleIsTerminal() || !GetConsoleScreenBufferInfo(Screen(), &screen)) return;
  const DWORD cells = static_cast<DWORD>(screen.dwSize.X) * static_cast<DWORD>(screen.dwSize.Y);
  const COORD home{0, 0};
  DWORD done;
  FillConsoleOutputCharacterA(Screen(), ' ', cells, home, &done);
  FillConsoleOutputAttribute(Screen(), screen.wAttributes, cells, home, &done);
  SetConsoleCursorPosition(Screen(), home);
}

}  // namespace platform
