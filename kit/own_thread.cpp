#include "kit/own_thread.h"

#include <new>
#include <system_error>

#include "platform/signal_handlers.h"

namespace kit {

bool StartOwnThread(std::thread& thread, std::function<void()> body, std::string& reason) {
  try {
    thread = std::thread([body = std::move(body)] {
      platform::LeaveEndingSignalsToMainThread();
      body();
    });
    return true;
  } catch (const std::system_error& failure) {
    reason = failure.code().message();
  } catch (const std::bad_alloc&) {
    reason = "not enough memory";
  }
  return false;
}

std::string FewerThreadsLine(const std::string& tool, const std::string& doing, unsigned threads, unsigned wanted,
                             const std::string& why) {
  return tool + ": " + doing + " on " + std::to_string(threads) + (threads == 1 ? " thread" : " threads") + ", not " +
         std::to_string(wanted) + ": " + why + "\n";
}

}  // namespace kit
