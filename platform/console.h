#pragma once
// The console screen is standard output, unbuffered: every write reaches the
// screen at once. Line ends are written by the caller's texts (CR LF).

#include <string_view>

namespace platform {

void ConsoleWrite(std::string_view text);
void ConsoleWriteLine(std::string_view text);  // text, then CR LF
// ESC [ H ESC [ 2 J, only when standard output is a terminal.
void ConsoleClearScreen();
bool ConsoleIsTerminal();

}  // namespace platform
