#pragma once
// An ordered worker pool: the caller's thread puts jobs into a bounded ring
// in order, the threads take them in that order, and the caller takes the
// results strictly in that order too, whatever order they finish in. The
// caller's thread alone submits and takes; the workers are std::threads made
// once for the life of the pool. A job is any default-constructible type that
// holds its input and its result; each pool runs one function on its jobs.

#include <cstddef>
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

// The pool's machinery by job storage, without the jobs' type. Job n of the
// pool's life goes into ring slot n % capacity, and each slot names the
// storage that holds its job. A pool that may take over late jobs has one
// spare storage per worker: a worker that is still at a job the caller's
// thread took over keeps that job's storage until it is done.
class OrderedSlots {
 public:
  // run(storage, thread) does the job in `storage`; thread is 0 on the
  // caller's thread and 1 to `workers` on the workers, one number per
  // thread, so that each may keep its own scratch.
  using RunSlot = std::function<void(unsigned storage, unsigned thread)>;
  // copy_input(to, from) makes the job in storage `to` the job in `from`,
  // reading only what the job's run reads, while a worker may be running it.
  // clear(storage) empties a storage whose job was taken over, once its
  // worker is done, so that it holds nothing while it is spare.
  struct TakeOver {
    std::function<void(unsigned to, unsigned from)> copy_input;
    std::function<void(unsigned storage)> clear;
  };

  // With take_over, the caller's thread takes over the oldest job when a
  // worker is at it for much longer than jobs take, and no other is waiting:
  // a worker that shares its processor with other work must not hold up the
  // results of all the others.
  OrderedSlots(unsigned capacity, unsigned workers, PoolPolicy policy, RunSlot run, TakeOver take_over);
  static unsigned Storages(unsigned capacity, unsigned workers, bool take_over) {
    return capacity + (take_over ? workers : 0);
  }
  // Finishes the jobs under way; waiting ones are dropped.
  ~OrderedSlots();
  OrderedSlots(const OrderedSlots&) = delete;
  OrderedSlots& operator=(const OrderedSlots&) = delete;

  unsigned Threads() const;
  const std::string& StartFailure() const;
  bool HasRoom() const;
  // These give storages.
  unsigned Vacant() const;
  void Submit();
  unsigned AwaitOldest(bool later_jobs);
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
  // copy_input(to, from): see OrderedSlots::TakeOver; a job taken over is
  // cleared to a new Job.
  using CopyInput = std::function<void(Job& to, const Job& from)>;

  OrderedPool(unsigned capacity, unsigned workers, PoolPolicy policy, RunJob run, CopyInput copy_input = nullptr)
      : jobs_(OrderedSlots::Storages(capacity, workers, copy_input != nullptr)),
        run_(std::move(run)),
        copy_input_(std::move(copy_input)),
        slots_(capacity, workers, policy, [this](unsigned storage, unsigned thread) { run_(jobs_[storage], thread); },
               TakeOverHooks()) {}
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
  Job& Vacant() { return jobs_[slots_.Vacant()]; }
  void Submit() { slots_.Submit(); }
  // The oldest job submitted and not released, once it is done; only while
  // there is one. It stays the caller's until ReleaseOldest(). With
  // caller_works, the caller's thread does the oldest itself if no thread
  // has begun it, and while a worker is at it, with `later_jobs`, later
  // ones: worth it where the caller's own share is small beside its jobs,
  // not where the caller's share is what all the others wait for.
  Job& AwaitOldest(bool later_jobs = true) { return jobs_[slots_.AwaitOldest(later_jobs)]; }
  void ReleaseOldest() { slots_.ReleaseOldest(); }

 private:
  OrderedSlots::TakeOver TakeOverHooks() {
    if (!copy_input_) return {};
    return {[this](unsigned to, unsigned from) { copy_input_(jobs_[to], jobs_[from]); },
            [this](unsigned storage) { jobs_[storage] = Job(); }};
  }

  std::vector<Job> jobs_;
  RunJob run_;
  CopyInput copy_input_;
  OrderedSlots slots_;  // last: its workers stop before the jobs go
};

// Jobs 0 to count - 1 through `pool`, as many in flight as it has room
// for: fill(job, n) fills job n in as it goes in, take(job) gets the jobs
// as they come out, strictly in order.
template <class Job, class Fill, class Take>
void RunInOrder(OrderedPool<Job>& pool, size_t count, Fill fill, Take take) {
  size_t submitted = 0, taken = 0;
  while (taken < count) {
    if (submitted < count && pool.HasRoom()) {
      fill(pool.Vacant(), submitted++);
      pool.Submit();
      continue;
    }
    take(pool.AwaitOldest());
    pool.ReleaseOldest();
    ++taken;
  }
}

}  // namespace kit
