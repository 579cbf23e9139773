#pragma once
// The files this process is writing under a temporary name, one per thread,
// known to every way out of the process so that none leaves them behind: an
// ESC abort, a fatal exit or a run-time error (EndProcess), Ctrl-C and the
// signals that end the program. Only a kill that cannot be caught leaves one.

#include <string>

namespace platform {

// The calling thread's file, marked before it is created, so that no moment
// is left uncovered; replaces that thread's earlier mark.
void MarkUnfinished(const std::string& path);
void ForgetUnfinished();
// Removes every marked file, of every thread, and forgets them. Safe in a
// signal handler, on any thread.
void RemoveUnfinished();

}  // namespace platform
