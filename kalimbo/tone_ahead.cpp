#include "kalimbo/tone_ahead.h"

#include <algorithm>

#include "tone/tone_lanes.h"

namespace kalimbo {

namespace {
// Enough finished steps to keep every worker busy while the writer is slow
// for a moment; each slot is 44100 bytes.
constexpr unsigned kSlotsPerWorker = 2;

// The writer only waits for steps, so a sleeping worker is woken for a
// worker's share of free slots: a wake-up for every slot would cost the
// writer more than the synthesis of a step.
kit::PoolPolicy Policy(unsigned workers) { return kit::PoolPolicy{false, std::max(workers, 1u)}; }
}  // namespace

ToneAhead::ToneAhead(uint16_t first_step, uint16_t last_step, unsigned workers)
    : first_step_(first_step),
      step_count_(last_step >= first_step ? last_step - first_step + 1u : 0u),
      pool_(kSlotsPerWorker * std::max(workers, 1u), workers, Policy(workers),
            [](StepJob& job, unsigned) { tone::SynthesiseToneFast(job.half_hz_step, job.samples); }) {
  SubmitWhileRoom();
}

void ToneAhead::SubmitWhileRoom() {
  while (submitted_ < step_count_ && pool_.HasRoom()) {
    pool_.Vacant().half_hz_step = static_cast<uint16_t>(first_step_ + submitted_++);
    pool_.Submit();
  }
}

const tone::ToneSamples& ToneAhead::Next() {
  if (holding_) {
    pool_.ReleaseOldest();
    SubmitWhileRoom();
  }
  holding_ = true;
  return pool_.AwaitOldest().samples;
}

}  // namespace kalimbo
