// The ordered pool hands every job out once and gives the results back in
// submission order under each policy, keeps each thread number to one
// thread at a time, and never leaves the caller waiting for a wake-up that
// does not come: a fault there hangs the test, which ctest's timeout reports.
#include "kit/ordered_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

namespace kit {
namespace {

struct Job {
  uint64_t input = 0;
  uint64_t output = 0;
};

// Work that varies from job to job, so that jobs finish out of order.
uint64_t Scramble(uint64_t x) {
  uint64_t v = x + 1;
  for (uint64_t i = 0; i < 200 * (x % 17); ++i) v ^= (v << 13) ^ (v >> 7) ^ (v << 17);
  return v;
}

// Fills the ring whenever it has room and checks each result as it is taken.
void SubmitAndTakeInOrder(OrderedPool<Job>& pool, uint64_t jobs) {
  uint64_t next = 0;
  for (uint64_t taken = 0; taken < jobs; ++taken) {
    while (next < jobs && pool.HasRoom()) {
      pool.Vacant().input = next++;
      pool.Submit();
    }
    const Job& job = pool.AwaitOldest();
    ASSERT_EQ(job.input, taken);
    ASSERT_EQ(job.output, Scramble(taken)) << "job " << taken;
    pool.ReleaseOldest();
  }
}

// What the threads did: how many jobs each ran, and whether two threads ever
// ran under one number at once, which would share a thread's scratch.
class ThreadRecord {
 public:
  explicit ThreadRecord(unsigned threads) : runs_(threads), busy_(threads) {}

  OrderedPool<Job>::RunJob Runner() {
    return [this](Job& job, unsigned thread) {
      if (thread >= runs_.size() || busy_[thread].exchange(true)) {
        ++clashes_;
        return;
      }
      job.output = Scramble(job.input);
      ++runs_[thread];
      busy_[thread] = false;
    };
  }
  uint64_t Runs(unsigned thread) const { return runs_[thread]; }
  uint64_t AllRuns() const {
    uint64_t all = 0;
    for (const auto& runs : runs_) all += runs;
    return all;
  }
  unsigned Clashes() const { return clashes_; }

 private:
  std::vector<std::atomic<uint64_t>> runs_;
  std::vector<std::atomic<bool>> busy_;
  std::atomic<unsigned> clashes_{0};
};

struct PoolCase {
  const char* name;
  unsigned capacity;
  unsigned workers;
  PoolPolicy policy;
  uint64_t jobs;
};

TEST(OrderedPool, EveryJobOnceAndInOrder) {
  const PoolCase cases[] = {
      {"caller works, the ring wraps thousands of times", 5, 4, {true, 1}, 20000},
      {"a wake-up per job, one worker", 3, 1, {false, 1}, 5000},
      {"wake-ups in batches, jobs not a multiple of the batch", 6, 4, {false, 3}, 20001},
      {"a batch larger than the ring", 4, 3, {false, 8}, 1003},
      {"fewer jobs than a batch", 16, 3, {false, 8}, 5},
      {"fewer jobs than slots", 16, 3, {true, 1}, 3},
      {"no workers", 4, 0, {false, 4}, 1000},
  };
  for (const PoolCase& c : cases) {
    SCOPED_TRACE(c.name);
    ThreadRecord record(c.workers + 1);
    {
      OrderedPool<Job> pool(c.capacity, c.workers, c.policy, record.Runner());
      ASSERT_EQ(pool.Threads(), c.workers + 1);
      SubmitAndTakeInOrder(pool, c.jobs);
    }
    EXPECT_EQ(record.Clashes(), 0u);
    EXPECT_EQ(record.AllRuns(), c.jobs);
    if (c.workers == 0) {
      EXPECT_EQ(record.Runs(0), c.jobs);
    }
  }
}

class Gate {
 public:
  void Open() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      open_ = true;
    }
    opened_.notify_all();
  }
  void Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    opened_.wait(lock, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

// The only worker is stuck in its first job until the caller's thread has
// done every other job; a caller that slept instead would wait forever.
TEST(OrderedPool, CallerWorksWhileItWaits) {
  constexpr uint64_t kJobs = 50;
  Gate gate;
  std::atomic<uint64_t> caller_runs{0};
  OrderedPool<Job> pool(kJobs, 1, {true, 1}, [&](Job& job, unsigned thread) {
    if (thread != 0) {
      gate.Wait();
    } else if (++caller_runs == kJobs - 1) {
      gate.Open();
    }
    job.output = Scramble(job.input);
  });
  SubmitAndTakeInOrder(pool, kJobs);
  EXPECT_GE(caller_runs, kJobs - 1);
}

// Told not to, the caller's thread does no later job while it waits for one
// a worker is at: only the oldest, when no worker has begun it.
TEST(OrderedPool, CallerDoesNoLaterJobWhenToldNot) {
  constexpr uint64_t kJobs = 3000;
  std::atomic<uint64_t> released{0};
  std::atomic<unsigned> later_on_caller{0};
  OrderedPool<Job> pool(8, 2, {true, 1}, [&](Job& job, unsigned thread) {
    if (thread == 0 && job.input != released) ++later_on_caller;
    job.output = Scramble(job.input);
  });
  uint64_t next = 0;
  for (uint64_t taken = 0; taken < kJobs; ++taken) {
    while (next < kJobs && pool.HasRoom()) {
      pool.Vacant().input = next++;
      pool.Submit();
    }
    const Job& job = pool.AwaitOldest(false);
    ASSERT_EQ(job.output, Scramble(taken)) << "job " << taken;
    pool.ReleaseOldest();
    released = taken + 1;
  }
  EXPECT_EQ(later_on_caller, 0u);
}

// Workers stuck in a job until the caller's thread has done that job itself:
// a caller that waited for them would wait forever. Every result is taken in
// order, also the ones of jobs taken over, whose workers go on later.
TEST(OrderedPool, CallerTakesOverALateJob) {
  constexpr uint64_t kJobs = 400;
  const uint64_t stuck[] = {40, 41, 200};
  std::atomic<uint64_t> taken_over{0};
  const auto is_stuck = [&](uint64_t input) { return std::find(std::begin(stuck), std::end(stuck), input) != std::end(stuck); };
  for (PoolPolicy policy : {PoolPolicy{true, 1}, PoolPolicy{false, 2}}) {
    taken_over = 0;
    std::vector<Gate> redone(kJobs);
    OrderedPool<Job> pool(
        6, 2, policy,
        [&](Job& job, unsigned thread) {
          job.output = Scramble(job.input);
          if (!is_stuck(job.input)) return;
          if (thread == 0) {
            ++taken_over;
            redone[job.input].Open();
          } else {
            redone[job.input].Wait();
          }
        },
        [](Job& to, const Job& from) { to.input = from.input; });
    SubmitAndTakeInOrder(pool, kJobs);
    EXPECT_LE(taken_over, std::size(stuck));
  }
}

// Idle, or with jobs under way and waiting: the pool stops, finishes what it
// started and writes nothing after it is gone (the sanitizer builds see
// that). Waiting jobs may or may not have started.
TEST(OrderedPool, StopsIdleOrBusy) {
  for (unsigned workers : {0u, 3u}) {
    OrderedPool<Job> never_used(4, workers, {}, [](Job&, unsigned) {});
  }
  constexpr uint64_t kJobs = 256;
  for (PoolPolicy policy : {PoolPolicy{true, 1}, PoolPolicy{false, 3}}) {
    std::atomic<uint64_t> begun{0}, ended{0};
    {
      OrderedPool<Job> pool(kJobs, 3, policy, [&](Job& job, unsigned) {
        ++begun;
        job.output = Scramble(job.input);
        ++ended;
      });
      for (uint64_t i = 0; i < kJobs; ++i) {
        pool.Vacant().input = i;
        pool.Submit();
      }
      EXPECT_EQ(pool.AwaitOldest().output, Scramble(0));
    }
    EXPECT_EQ(begun, ended);
    EXPECT_LE(ended, kJobs);
  }
}

// A thread that the system starts with 53-bit x87 precision would round the
// hardware arithmetic's every expression differently. Each worker is held in
// its job until all of them hold one, so every worker is seen.
TEST(OrderedPool, EveryWorkerComputesInFullExtendedPrecision) {
  constexpr unsigned kWorkers = 4;
  constexpr uint16_t kPrecisionControl = 0x0300, kExtendedPrecision = 0x0300;
  struct Seen {
    unsigned thread = 0;
    uint16_t control_word = 0;
    bool extended_sum = false;
  };
  std::vector<Seen> seen(kWorkers);
  std::atomic<unsigned> begun{0};
  Gate all_begun;
  OrderedPool<Job> pool(kWorkers, kWorkers, {false, 1}, [&](Job& job, unsigned thread) {
    if (++begun == kWorkers) all_begun.Open();
    all_begun.Wait();
    Seen& mine = seen[job.input];
    mine.thread = thread;
    asm volatile("fnstcw %0" : "=m"(mine.control_word));
    volatile long double tiny = 0x1p-60L;
    mine.extended_sum = 1.0L + tiny != 1.0L;
  });
  for (uint64_t i = 0; i < kWorkers; ++i) {
    pool.Vacant().input = i;
    pool.Submit();
  }
  std::vector<bool> thread_seen(kWorkers + 1, false);
  for (unsigned i = 0; i < kWorkers; ++i) {
    pool.AwaitOldest();
    pool.ReleaseOldest();
  }
  for (const Seen& s : seen) {
    EXPECT_EQ(s.control_word & kPrecisionControl, kExtendedPrecision) << "thread " << s.thread;
    EXPECT_TRUE(s.extended_sum) << "thread " << s.thread;
    ASSERT_LT(s.thread, thread_seen.size());
    thread_seen[s.thread] = true;
  }
  for (unsigned thread = 1; thread <= kWorkers; ++thread) EXPECT_TRUE(thread_seen[thread]) << thread;
}

}  // namespace
}  // namespace kit
