#include "kit/ordered_pool.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "kit/own_thread.h"
#include "platform/processors.h"

namespace kit {

unsigned PoolWorkers() { return platform::UsableProcessors() - 1; }

// Jobs are numbered from 0 for the life of the pool. Those below `started`
// have a thread; of those, the ones whose slot is marked done are finished.
struct OrderedSlots::State {
  State(unsigned capacity, unsigned workers, PoolPolicy policy, RunSlot run, TakeOver take_over)
      : capacity(capacity),
        caller_works(policy.caller_works),
        wake_batch(policy.wake_batch),
        run(std::move(run)),
        take_over(std::move(take_over)),
        done(capacity, 0),
        began(capacity),
        storage_of(capacity),
        abandoned(Storages(capacity, workers, this->take_over.copy_input != nullptr), 0) {
    for (unsigned slot = 0; slot < capacity; ++slot) storage_of[slot] = slot;
    for (unsigned storage = capacity; storage < abandoned.size(); ++storage) spare.push_back(storage);
  }

  unsigned SlotOf(uint64_t job) const { return static_cast<unsigned>(job % capacity); }
  uint64_t Waiting() const { return submitted - started; }
  void RunNext(std::unique_lock<std::mutex>& lock, unsigned thread);
  void Work(unsigned thread);
  // The oldest job is under way on a worker, and there is a storage to do it again in.
  bool CanTakeOver() const { return !spare.empty() && started > released && mean_run.count() > 0; }
  // How long after it began a job under way is late.
  std::chrono::duration<double> Patience() const { return 2 * mean_run; }
  void RedoLate(std::unique_lock<std::mutex>& lock, unsigned slot);

  const unsigned capacity;
  unsigned threads = 1;  // the caller's and the workers the system gave
  bool caller_works;
  const unsigned wake_batch;
  const RunSlot run;
  const OrderedSlots::TakeOver take_over;

  std::mutex mutex;
  std::condition_variable jobs_waiting;  // the workers sleep here
  std::condition_variable oldest_done;   // the caller's thread sleeps here
  // Bytes rather than bits: the caller's thread clears its own slot's mark
  // without the mutex while workers mark their neighbours.
  std::vector<unsigned char> done;
  std::vector<std::chrono::steady_clock::time_point> began;  // by slot, of a job under way
  // Written by the caller's thread under the mutex.
  std::vector<unsigned> storage_of;
  // By storage: its job was taken over while a worker was at it.
  std::vector<unsigned char> abandoned;
  std::vector<unsigned> spare;  // storages no slot names and no worker holds
  std::chrono::duration<double> mean_run{0};  // of the jobs lately done
  uint64_t submitted = 0;  // written by the caller's thread under the mutex
  uint64_t started = 0;
  uint64_t released = 0;  // the caller's thread's alone
  uint64_t awaited = 0;   // the job the caller's thread sleeps for, while caller_asleep
  bool caller_asleep = false;
  bool stopping = false;
  std::vector<std::thread> workers;
  std::string start_failure;
};

void OrderedSlots::State::RunNext(std::unique_lock<std::mutex>& lock, unsigned thread) {
  const uint64_t job = started++;
  const unsigned storage = storage_of[SlotOf(job)];
  const auto start = began[SlotOf(job)] = std::chrono::steady_clock::now();
  if (Waiting() >= wake_batch) jobs_waiting.notify_one();
  // The caller's thread, asleep for this job before it began, may now time it.
  if (caller_asleep && job == awaited) oldest_done.notify_one();
  lock.unlock();
  run(storage, thread);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  lock.lock();
  mean_run = mean_run.count() > 0 ? 0.875 * mean_run + 0.125 * took : took;
  if (abandoned[storage]) {
    abandoned[storage] = 0;
    lock.unlock();
    take_over.clear(storage);
    lock.lock();
    spare.push_back(storage);
    // A caller's thread asleep without a spare storage may take over now.
    if (caller_asleep) oldest_done.notify_one();
    return;
  }
  done[SlotOf(job)] = 1;
  // Only the job the caller's thread waits for is worth waking it.
  if (caller_asleep && job == awaited) oldest_done.notify_one();
}

// The caller's thread does the oldest job again in a spare storage; the
// first of the two to finish gives the result, so the bytes are the same
// either way.
void OrderedSlots::State::RedoLate(std::unique_lock<std::mutex>& lock, unsigned slot) {
  const unsigned late = storage_of[slot];
  const unsigned fresh = spare.back();
  spare.pop_back();
  lock.unlock();
  take_over.copy_input(fresh, late);
  run(fresh, 0);
  lock.lock();
  if (done[slot]) {
    spare.push_back(fresh);
    return;
  }
  abandoned[late] = 1;
  storage_of[slot] = fresh;
  done[slot] = 1;
}

void OrderedSlots::State::Work(unsigned thread) {
  std::unique_lock<std::mutex> lock(mutex);
  for (;;) {
    jobs_waiting.wait(lock, [this] { return stopping || Waiting() > 0; });
    if (stopping) return;
    RunNext(lock, thread);
  }
}

OrderedSlots::OrderedSlots(unsigned capacity, unsigned workers, PoolPolicy policy, RunSlot run,
                           TakeOver take_over)
    : state_(std::make_unique<State>(capacity, workers, policy, std::move(run), std::move(take_over))) {
  State& s = *state_;
  s.workers.reserve(workers);
  for (unsigned thread = 1; thread <= workers; ++thread) {
    std::thread worker;
    if (!StartOwnThread(worker, [state = &s, thread] { state->Work(thread); }, s.start_failure)) break;
    s.workers.push_back(std::move(worker));
  }
  s.threads = static_cast<unsigned>(s.workers.size()) + 1;
  s.caller_works = s.caller_works || s.workers.empty();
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

const std::string& OrderedSlots::StartFailure() const { return state_->start_failure; }

bool OrderedSlots::HasRoom() const { return state_->submitted - state_->released < state_->capacity; }

unsigned OrderedSlots::Vacant() const { return state_->storage_of[state_->SlotOf(state_->submitted)]; }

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

unsigned OrderedSlots::AwaitOldest(bool later_jobs) {
  State& s = *state_;
  const unsigned slot = s.SlotOf(s.released);
  std::unique_lock<std::mutex> lock(s.mutex);
  while (!s.done[slot]) {
    if (s.Waiting() > 0 && s.caller_works && (later_jobs || s.started == s.released)) {
      s.RunNext(lock, 0);
      continue;
    }
    // Jobs short of a batch must not wait for more that may never come.
    if (s.Waiting() > 0) s.jobs_waiting.notify_all();
    s.awaited = s.released;
    s.caller_asleep = true;
    bool late = false;
    // Late by the time it began: a job that a worker sharing its processor
    // has been at for long is taken over at once.
    if (s.take_over.copy_input && s.CanTakeOver())
      late = !s.oldest_done.wait_until(lock, s.began[slot] + s.Patience(), [&] { return s.done[slot] != 0; });
    else
      s.oldest_done.wait(lock);
    s.caller_asleep = false;
    if (late) s.RedoLate(lock, slot);
  }
  return s.storage_of[slot];
}

void OrderedSlots::ReleaseOldest() {
  State& s = *state_;
  s.done[s.SlotOf(s.released)] = 0;
  ++s.released;
}

}  // namespace kit
