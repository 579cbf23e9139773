#pragma once
// The keyboard terminal's mode. While a program runs, a terminal keyboard is
// non-canonical with echo off (signals kept); every way out puts back the mode
// the program was given. All of these are safe inside a signal handler.

namespace platform::terminal {

bool KeyboardIsTerminal();
// Whether this process may use the keyboard terminal now (not a background job).
bool InForeground();
// Takes the terminal's present mode as the one to restore, then sets key mode.
// Does nothing off a terminal, in the background, or while key mode is set.
void EnterKeyMode();
// Puts back the mode taken by EnterKeyMode; nothing when it was never changed.
void RestoreMode();

}  // namespace platform::terminal
