#pragma once
// Synthesises the steps of a sweep ahead of the writer, on worker threads.
// The steps are independent, so each worker takes the next one not yet
// started; the writer takes the results strictly in step order. At most
// `depth` steps are finished or under way beyond the one the writer holds,
// which bounds the memory.

#include <cstdint>

#include "tone/tone_synthesis.h"
#include "kit/ordered_pool.h"

namespace kalimbo {

class ToneAhead {
 public:
  ToneAhead(uint16_t first_step, uint16_t last_step, unsigned workers);

  // The samples of the next step, first_step first; valid until the next
  // call, which hands the slot back to the workers. At most one call per step.
  const tone::ToneSamples& Next();

 private:
  struct StepJob {
    uint16_t half_hz_step = 0;
    tone::ToneSamples samples;
  };

  void SubmitWhileRoom();

  const uint16_t first_step_;
  const unsigned step_count_;
  unsigned submitted_ = 0;
  bool holding_ = false;  // the writer has the oldest step
  kit::OrderedPool<StepJob> pool_;
};

}  // namespace kalimbo
