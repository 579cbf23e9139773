#pragma once
// The console operations all three programs share. Two settings differ per
// program and are fixed once at start-up, before the first PollEscape or
// FatalExit: what an ESC abort releases, and whether FatalExit echoes the
// command line.

#include <string>

namespace kit {

struct KitSettings {
  void (*abort_release)() = nullptr;  // AbortRelease: run by an ESC abort
  bool echo_command_line = false;     // EchoCommandLine
};
void ConfigureKit(const KitSettings& settings);

bool IsDirectory(const std::string& path);
// One 200 ms pip where the speaker is heard; nothing, at once, where not.
void Beep();
// Three beeps: the end of a batch, an ESC abort, a fatal exit.
void Alarm();
void WaitForKey();
void PollEscape();
[[noreturn]] void FatalExit(const std::string& message);
// "You typed: " and arguments 0 to 3, each missing one empty with its blank kept.
std::string CommandLineEcho();

}  // namespace kit
