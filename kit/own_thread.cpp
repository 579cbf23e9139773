/*
 * Starts threads with failure turned into a returned reason, and spreads numbered parts over them.
 */
#include "kit/own_thread.h"

#include <atomic>
#include <new>
#include <system_error>
#include <vector>

#include "platform/signal_handlers.h"

namespace kit {

bool StartOwnThread(std::thread& thread, std::function<void()> body, std::string& reason) {
  try {
    // `thread` must not hold a joinable thread: assigning over one terminates the program.
    platform::LeaveEndingSignalsToMainThread([&] { thread = std::thread(std::move(body)); });
    return true;
  } catch (const std::system_error& failure) {
    reason = failure.code().message();
  } catch (const std::bad_alloc&) {
    reason = "not enough memory";
  }
  return false;
}

bool EveryPart(unsigned parts, const std::function<bool(unsigned)>& part) {
  std::vector<std::thread> threads(parts);
  // Only ever changed to false, so the order in which parts finish does not matter; a failed part
  // does not stop the others.
  std::atomic<bool> all{true};
  const auto run = [&](unsigned p) {
    if (!part(p)) all = false;
  };
  for (unsigned p = 0; p + 1 < parts; ++p) {
    std::string reason;
    // p is copied because the loop moves on while the thread runs.
    if (!StartOwnThread(threads[p], [&, p] { run(p); }, reason)) run(p);
  }
  // Needs at least one part: parts - 1 wraps at 0.
  run(parts - 1);
  for (std::thread& thread : threads)
    if (thread.joinable()) thread.join();
  return all;
}

std::string FewerThreadsLine(const std::string& tool, const std::string& doing, unsigned threads, unsigned wanted,
                             const std::string& why) {
  return tool + ": " + doing + " on " + std::to_string(threads) + (threads == 1 ? " thread" : " threads") + ", not " +
         std::to_string(wanted) + ": " + why + "\n";
}

}  // namespace kit
