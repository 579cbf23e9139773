#include "platform/signal_handlers.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include "platform/terminal_mode.h"
#include "platform/unfinished_file.h"

namespace platform {

namespace {

constexpr int kInterruptExitCode = 255;
// Asked to end: an unfinished file is removed whatever the keyboard.
constexpr int kEndRequests[] = {SIGHUP, SIGQUIT, SIGTERM, SIGPIPE};
// Faults: handled only to give a terminal its mode back.
constexpr int kFaults[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

struct sigaction previous_actions[NSIG];

void OnInterrupt(int) {
  EndUnfinished();
  terminal::RestoreMode();
  static const char kCaretC[] = "^C\r\n";
  [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, kCaretC, sizeof kCaretC - 1);
  ::_exit(kInterruptExitCode);
}

// Hands the signal on to what was there before us, once the terminal is back.
void OnEndingSignal(int signal_number) {
  EndUnfinished();
  terminal::RestoreMode();
  ::sigaction(signal_number, &previous_actions[signal_number], nullptr);
  ::raise(signal_number);
}

void Handle(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal_number, &action, &previous_actions[signal_number]);
}

// Stops with the terminal as it was given, and takes key mode again after.
void OnStop(int signal_number) {
  terminal::RestoreMode();
  Handle(signal_number, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, signal_number);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ::raise(signal_number);  // stopped here (an orphaned process group is not stopped)
  Handle(signal_number, OnStop);
  terminal::EnterKeyMode();
}

bool StartedIgnored(int signal_number) {
  struct sigaction present {};
  ::sigaction(signal_number, nullptr, &present);
  return present.sa_handler == SIG_IGN;
}

// Continued in the foreground after being sent to the background.
void OnContinue(int) { terminal::EnterKeyMode(); }

void HandleUnlessIgnored(int signal_number, void (*handler)(int)) {
  if (!StartedIgnored(signal_number)) Handle(signal_number, handler);
}

void HandleEndRequests() {
  for (const int signal_number : kEndRequests) HandleUnlessIgnored(signal_number, OnEndingSignal);
}

}  // namespace

void InstallSignalHandlers() {
  HandleUnlessIgnored(SIGINT, OnInterrupt);
  HandleEndRequests();
  if (!terminal::KeyboardIsTerminal()) return;
  for (const int signal_number : kFaults) HandleUnlessIgnored(signal_number, OnEndingSignal);
  if (!StartedIgnored(SIGTSTP)) {
    Handle(SIGTSTP, OnStop);
    Handle(SIGCONT, OnContinue);
  }
}

void InstallToolSignalHandlers() {
  HandleUnlessIgnored(SIGINT, OnEndingSignal);
  HandleEndRequests();
}

// A broken pipe stays: it is the writing thread's own.
void LeaveEndingSignalsToMainThread(const std::function<void()>& start_thread) {
  sigset_t ending;
  sigemptyset(&ending);
  for (const int signal_number : {SIGINT, SIGHUP, SIGQUIT, SIGTERM}) sigaddset(&ending, signal_number);
  struct Restore {
    sigset_t mask;
    ~Restore() { ::pthread_sigmask(SIG_SETMASK, &mask, nullptr); }
  } restore{};
  ::pthread_sigmask(SIG_BLOCK, &ending, &restore.mask);
  start_thread();
}

}  // namespace platform
