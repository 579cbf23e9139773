#pragma once
// An ordered worker pool: the caller's thread puts jobs into a bounded ring
// in order, the threads take them in that order, and the caller takes the
// results strictly in that order too, whatever order they finish in. The
// caller's thread alone submits and takes; the workers are std::threads made
// once for the life of the pool. A job is any default-constructible type that
// holds its input and its result; each pool runs one function on its jobs.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit {

// The workers a pool of this process uses: one per usable processor beside
// the caller's own thread.
unsigned PoolWorkers();

struct PoolPolicy {
  // While the oldest job is unfinished the caller's thread does waiting jobs
  // itself, oldest first, rather than sleep. A pool without workers works so
  // whatever this says.
  bool caller_works = false;
  // A sleeping worker is woken once this many jobs wait for a thread, and
  // wakes the next one while as many still wait: a wake-up for every job can
  // cost the caller more than a small job. Jobs short of a batch are started
  // when the caller waits for one of them.
  unsigned wake_batch = 1;
};

// The pool's machinery by slot number, without the jobs' type. Job n of the
// pool's life goes into slot n % capacity.
class OrderedSlots {
 public:
  // run(slot, thread) does the job in `slot`; thread is 0 on the caller's
  // thread and 1 to `workers` on the workers, one number per thread, so that
  // each may keep its own scratch.
  using RunSlot = std::function<void(unsigned slot, unsigned thread)>;

  OrderedSlots(unsigned capacity, unsigned workers, PoolPolicy policy, RunSlot run);
  // Finishes the jobs under way; waiting ones are dropped.
  ~OrderedSlots();
  OrderedSlots(const OrderedSlots&) = delete;
  OrderedSlots& operator=(const OrderedSlots&) = delete;

  unsigned Threads() const;
  const std::string& StartFailure() const;
  bool HasRoom() const;
  unsigned VacantSlot() const;
  void Submit();
  unsigned AwaitOldest();
  void ReleaseOldest();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

template <class Job>
class OrderedPool {
 public:
  // run(job, thread): see OrderedSlots::RunSlot. It runs on several threads
  // at once, each job on one.
  using RunJob = std::function<void(Job& job, unsigned thread)>;

  OrderedPool(unsigned capacity, unsigned workers, PoolPolicy policy, RunJob run)
      : jobs_(capacity),
        run_(std::move(run)),
        slots_(capacity, workers, policy, [this](unsigned slot, unsigned thread) { run_(jobs_[slot], thread); }) {}
  OrderedPool(const OrderedPool&) = delete;
  OrderedPool& operator=(const OrderedPool&) = delete;

  // The caller's thread and the workers: run's `thread` is below this.
  // Fewer workers than asked when the system could not start them all; the
  // pool works on with those it has.
  unsigned Threads() const { return slots_.Threads(); }
  // Why a worker could not be started; empty when all were.
  const std::string& StartFailure() const { return slots_.StartFailure(); }
  // Fewer than `capacity` jobs are submitted and not released.
  bool HasRoom() const { return slots_.HasRoom(); }
  // The next job, to be filled in before Submit(); only while HasRoom().
  Job& Vacant() { return jobs_[slots_.VacantSlot()]; }
  void Submit() { slots_.Submit(); }
  // The oldest job submitted and not released, once it is done; only while
  // there is one. It stays the caller's until ReleaseOldest().
  Job& AwaitOldest() { return jobs_[slots_.AwaitOldest()]; }
  void ReleaseOldest() { slots_.ReleaseOldest(); }

 private:
  std::vector<Job> jobs_;
  RunJob run_;
  OrderedSlots slots_;  // last: its workers stop before the jobs go
};

}  // namespace kit
