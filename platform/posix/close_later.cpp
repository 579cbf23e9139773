#include "platform/posix/close_later.h"

#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/signal_handlers.h"

namespace platform {

namespace {

// Handles waiting, at most: each is one open file more.
constexpr size_t kWaiting = 16;

class ClosingThread {
 public:
  ClosingThread() {
    try {
      LeaveEndingSignalsToMainThread([this] { std::thread([this] { Run(); }).detach(); });
      started_ = true;
    } catch (const std::system_error&) {
    }
  }

  // False when the caller is to close it.
  bool Take(int fd) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!started_ || waiting_.size() >= kWaiting) return false;
    waiting_.push_back(fd);
    queued_.notify_one();
    return true;
  }

 private:
  [[noreturn]] void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      queued_.wait(lock, [this] { return !waiting_.empty(); });
      const int fd = waiting_.front();
      waiting_.pop_front();
      lock.unlock();
      ::close(fd);
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable queued_;
  std::deque<int> waiting_;
  bool started_ = false;
};

}  // namespace

void CloseLater(int fd) {
  // Never destroyed, its thread never joined: the program may end, or a
  // child of a fork (which has no such thread) exit, at any time; the system
  // closes whatever still waits then.
  static ClosingThread* const closing = new ClosingThread;
  if (!closing->Take(fd)) ::close(fd);
}

}  // namespace platform
