#pragma once
// Ctrl-C ends the program at once: a file left unfinished removed, terminal
// mode restored, "^C" and a line end on the console, exit code 255, nothing
// released. A signal asking the program to end (hangup, quit, terminate, a
// broken pipe) removes an unfinished file too and then ends it as it would
// have; on a terminal keyboard, that and every fault signal restore the
// terminal mode first, and a stopped program takes key mode again when it
// continues. Signals the program was started with ignored stay ignored.

#include <functional>

namespace platform {

void InstallSignalHandlers();

// For the command-line tools, which leave the terminal as it is: an
// interrupt, hangup, quit, terminate or broken pipe removes an unfinished
// file, then ends the program as it would have.
void InstallToolSignalHandlers();

// Starts a thread of the program's own besides the main one: `start_thread`
// runs with the signals that end the program blocked, so the thread it
// starts has them blocked from its first instruction and they are taken by
// the main thread, never by that one; while a handler runs, the main thread
// then writes no further line and creates no further file. The caller's
// signals are as they were when it returns or throws.
void LeaveEndingSignalsToMainThread(const std::function<void()>& start_thread);

}  // namespace platform
