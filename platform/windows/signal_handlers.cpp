#include "platform/signal_handlers.h"

#include "platform/terminal_mode.h"
#include "platform/unfinished_file.h"
#include "platform/windows/windows_api.h"

namespace platform {

namespace {

constexpr UINT kInterruptExitCode = 255;

// Runs on a thread of its own; the process ends here, nothing released
// but the file it was writing under a temporary name.
BOOL WINAPI OnConsoleEvent(DWORD event) {
  EndUnfinished();
  terminal::RestoreMode();
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  static const char kCaretC[] = "^C\r\n";
  DWORD written;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), kCaretC, sizeof kCaretC - 1, &written, nullptr);
  TerminateProcess(GetCurrentProcess(), kInterruptExitCode);
  return TRUE;
}

// The console's own handler then ends a tool as it always would.
BOOL WINAPI OnToolConsoleEvent(DWORD) {
  EndUnfinished();
  return FALSE;
}

}  // namespace

void InstallSignalHandlers() { SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

void InstallToolSignalHandlers() { SetConsoleCtrlHandler(OnToolConsoleEvent, TRUE); }

// The console's events come on a thread of the system's own.
void LeaveEndingSignalsToMainThread(const std::function<void()>& start_thread) { start_thread(); }

}  // namespace platform
