#include "kit/ordered_pool.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/processors.h"
#include "platform/signal_handlers.h"

namespace kit {

unsigned PoolWorkers() { return platform::UsableProcessors() - 1; }

// Jobs are numbered from 0 for the life of the pool. Those below `started`
// have a thread; of those, the ones whose slot is marked done are finished.
struct OrderedSlots::State {
  State(unsigned capacity, unsigned workers, PoolPolicy policy, RunSlot run)
      : capacity(capacity),
        threads(workers + 1),
        caller_works(policy.caller_works || workers == 0),
        wake_batch(policy.wake_batch),
        run(std::move(run)),
        done(capacity, 0) {}

  unsigned SlotOf(uint64_t job) const { return static_cast<unsigned>(job % capacity); }
  uint64_t Waiting() const { return submitted - started; }
  void RunNext(std::unique_lock<std::mutex>& lock, unsigned thread);
  void Work(unsigned thread);

  const unsigned capacity;
  const unsigned threads;
  const bool caller_works;
  const unsigned wake_batch;
  const RunSlot run;

  std::mutex mutex;
  std::condition_variable jobs_waiting;  // the workers sleep here
  std::condition_variable oldest_done;   // the caller's thread sleeps here
  // Bytes rather than bits: the caller's thread clears its own slot's mark
  // without the mutex while workers mark their neighbours.
  std::vector<unsigned char> done;
  uint64_t submitted = 0;  // written by the caller's thread under the mutex
  uint64_t started = 0;
  uint64_t released = 0;  // the caller's thread's alone
  uint64_t awaited = 0;   // the job the caller's thread sleeps for, while caller_asleep
  bool caller_asleep = false;
  bool stopping = false;
  std::vector<std::thread> workers;
};

void OrderedSlots::State::RunNext(std::unique_lock<std::mutex>& lock, unsigned thread) {
  const uint64_t job = started++;
  if (Waiting() >= wake_batch) jobs_waiting.notify_one();
  lock.unlock();
  run(SlotOf(job), thread);
  lock.lock();
  done[SlotOf(job)] = 1;
  // Only the job the caller's thread waits for is worth waking it.
  if (caller_asleep && job == awaited) oldest_done.notify_one();
}

void OrderedSlots::State::Work(unsigned thread) {
  std::unique_lock<std::mutex> lock(mutex);
  for (;;) {
    jobs_waiting.wait(lock, [this] { return stopping || Waiting() > 0; });
    if (stopping) return;
    RunNext(lock, thread);
  }
}

OrderedSlots::OrderedSlots(unsigned capacity, unsigned workers, PoolPolicy policy, RunSlot run)
    : state_(std::make_unique<State>(capacity, workers, policy, std::move(run))) {
  for (unsigned thread = 1; thread <= workers; ++thread) {
    state_->workers.emplace_back([state = state_.get(), thread] {
      platform::LeaveEndingSignalsToMainThread();
      state->Work(thread);
    });
  }
}

OrderedSlots::~OrderedSlots() {
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->stopping = true;
  }
  state_->jobs_waiting.notify_all();
  for (std::thread& worker : state_->workers) worker.join();
}

unsigned OrderedSlots::Threads() const { return state_->threads; }

bool OrderedSlots::HasRoom() const { return state_->submitted - state_->released < state_->capacity; }

unsigned OrderedSlots::VacantSlot() const { return state_->SlotOf(state_->submitted); }

void OrderedSlots::Submit() {
  State& s = *state_;
  bool wake;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    ++s.submitted;
    wake = s.Waiting() >= s.wake_batch;
  }
  if (wake) s.jobs_waiting.notify_one();
}

unsigned OrderedSlots::AwaitOldest() {
  State& s = *state_;
  const unsigned slot = s.SlotOf(s.released);
  std::unique_lock<std::mutex> lock(s.mutex);
  while (!s.done[slot]) {
    if (s.Waiting() > 0 && s.caller_works) {
      s.RunNext(lock, 0);
      continue;
    }
    // Jobs short of a batch must not wait for more that may never come.
    if (s.Waiting() > 0) s.jobs_waiting.notify_all();
    s.awaited = s.released;
    s.caller_asleep = true;
    s.oldest_done.wait(lock);
    s.caller_asleep = false;
  }
  return slot;
}

void OrderedSlots::ReleaseOldest() {
  State& s = *state_;
  s.done[s.SlotOf(s.released)] = 0;
  ++s.released;
}

}  // namespace kit
