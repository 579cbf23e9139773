#pragma once
// A thread of the programs' own: ending signals left to the main thread, and
// a thread the system cannot give told rather than thrown, so that the
// caller can go on with the threads it has.

#include <functional>
#include <string>
#include <thread>

namespace kit {

// `body` on a new thread held in `thread`; false with the system's reason
// when none could be started, `thread` then left without one.
bool StartOwnThread(std::thread& thread, std::function<void()> body, std::string& reason);

// part(0) to part(parts - 1), each on a thread of its own but the last, which
// runs here with any that no thread could be started for; true when all are.
bool EveryPart(unsigned parts, const std::function<bool(unsigned)>& part);

// The one line a tool tells when it works on fewer threads than it wanted,
// e.g. "zolvexprep: converting on 2 threads, not 8: cannot start more: ...".
std::string FewerThreadsLine(const std::string& tool, const std::string& doing, unsigned threads, unsigned wanted,
                             const std::string& why);

}  // namespace kit
