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
      thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
    }
  }
  ~ClosingThread() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ending_ = true;
    }
    queued_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

  // False when the caller is to close it.
  bool Take(int fd) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!thread_.joinable() || ending_ || waiting_.size() >= kWaiting) return false;
    waiting_.push_back(fd);
    queued_.notify_one();
    return true;
  }

 private:
  void Run() {
    LeaveEndingSignalsToMainThread();
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      queued_.wait(lock, [this] { return ending_ || !waiting_.empty(); });
      if (waiting_.empty()) return;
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
  bool ending_ = false;
  std::thread thread_;
};

}  // namespace

void CloseLater(int fd) {
  static ClosingThread closing;
  if (!closing.Take(fd)) ::close(fd);
}

}  // namespace platform
