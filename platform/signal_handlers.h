#pragma once
// Ctrl-C ends the program at once: a file left unfinished removed, terminal
// mode restored, "^C" and a line end on the console, exit code 255, nothing
// released. A signal asking the program to end (hangup, quit, terminate, a
// broken pipe) removes an unfinished file too and then ends it as it would
// have; on a terminal keyboard, that and every fault signal restore the
// terminal mode first, and a stopped program takes key mode again when it
// continues. Signals the program was started with ignored stay ignored.

namespace platform {

void InstallSignalHandlers();

// For the command-line tools, which leave the terminal as it is: an
// interrupt, hangup, quit, terminate or broken pipe removes an unfinished
// file, then ends the program as it would have.
void InstallToolSignalHandlers();

// For a thread of the program's own besides the main one: the signals that
// end the program are taken by the main thread, never by this one, so that
// while a handler runs the main thread writes no further line and creates
// no further file.
void LeaveEndingSignalsToMainThread();

}  // namespace platform
