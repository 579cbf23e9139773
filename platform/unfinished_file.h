#pragma once
// The one file this process is writing under a temporary name, known to
// every way out of the process so that none leaves it behind: an ESC abort,
// a fatal exit or a run-time error (EndProcess), Ctrl-C and the signals that
// end the program. Only a kill that cannot be caught leaves it.

#include <string>

namespace platform {

// Marked before the file is created, so that no moment is left uncovered;
// replaces an earlier mark.
void MarkUnfinished(const std::string& path);
void ForgetUnfinished();
// Removes the marked file, if any, and forgets it. Safe in a signal handler,
// on any thread.
void RemoveUnfinished();

}  // namespace platform
