#pragma once
// Synthesises the steps of a sweep ahead of the writer, on worker threads.
// The steps are independent, so each worker takes the next one not yet
// started; the writer takes the results strictly in step order. At most
// `depth` steps are finished or under way beyond the one the writer holds,
// which bounds the memory.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "kalimbo/tone_synthesis.h"

namespace kalimbo {

class ToneAhead {
 public:
  ToneAhead(uint16_t first_step, uint16_t last_step, unsigned workers);
  ~ToneAhead();
  ToneAhead(const ToneAhead&) = delete;
  ToneAhead& operator=(const ToneAhead&) = delete;

  // The samples of the next step, first_step first; valid until the next
  // call, which hands the slot back to the workers. At most one call per step.
  const ToneSamples& Next();

 private:
  void Work();
  unsigned Startable() const;
  bool WorthWaking() const;

  const uint16_t first_step_;
  const unsigned step_count_;
  const unsigned depth_;
  const unsigned wake_batch_;
  std::vector<ToneSamples> slots_;
  std::vector<int> finished_;  // per slot: the step index it holds, -1 for none
  unsigned started_ = 0;       // step indexes handed to workers
  unsigned taken_ = 0;         // step indexes handed to the writer
  bool stopping_ = false;
  std::mutex mutex_;
  std::condition_variable space_;
  std::condition_variable finished_step_;
  std::vector<std::thread> workers_;
};

}  // namespace kalimbo
