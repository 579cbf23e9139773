#pragma once
// Ctrl-C ends the program at once: terminal mode restored, "^C" and a line
// end on the console, exit code 255, nothing released. On a terminal keyboard
// every other signal that ends or stops the program restores the terminal
// mode first; a stopped program takes key mode again when it continues.
// Signals the program was started with ignored stay ignored.

namespace platform {

void InstallSignalHandlers();

}  // namespace platform
