#include "kalimbo/tone_ahead.h"

#include <algorithm>

#include "kalimbo/tone_lanes.h"

namespace kalimbo {

namespace {
// Enough finished steps to keep every worker busy while the writer is slow
// for a moment; each slot is 44100 bytes.
constexpr unsigned kSlotsPerWorker = 2;
}  // namespace

ToneAhead::ToneAhead(uint16_t first_step, uint16_t last_step, unsigned workers)
    : first_step_(first_step),
      step_count_(last_step >= first_step ? last_step - first_step + 1u : 0u),
      depth_(kSlotsPerWorker * (workers > 0 ? workers : 1)),
      wake_batch_(depth_ / kSlotsPerWorker),
      slots_(depth_),
      finished_(depth_, -1) {
  for (unsigned i = 0; i < depth_ / kSlotsPerWorker; ++i) workers_.emplace_back([this] { Work(); });
}

ToneAhead::~ToneAhead() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  space_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

unsigned ToneAhead::Startable() const {
  // The writer still holds step taken_ - 1, so its slot is not free yet.
  const unsigned held = taken_ > 0 ? taken_ - 1 : 0;
  const unsigned limit = std::min(step_count_, held + depth_);
  return limit > started_ ? limit - started_ : 0;
}

// A sleeping worker is woken for a batch of free slots or for the last
// steps: a wake-up for every slot would cost the writer more than the
// synthesis of a step.
bool ToneAhead::WorthWaking() const {
  const unsigned startable = Startable();
  return startable >= wake_batch_ || (startable > 0 && started_ + startable == step_count_);
}

void ToneAhead::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    space_.wait(lock, [this] { return stopping_ || Startable() > 0; });
    if (stopping_) return;
    const unsigned index = started_++;
    if (WorthWaking()) space_.notify_one();
    lock.unlock();
    SynthesiseToneFast(static_cast<uint16_t>(first_step_ + index), slots_[index % depth_]);
    lock.lock();
    finished_[index % depth_] = static_cast<int>(index);
    finished_step_.notify_all();
  }
}

const ToneSamples& ToneAhead::Next() {
  std::unique_lock<std::mutex> lock(mutex_);
  const unsigned index = taken_++;
  if (WorthWaking()) space_.notify_one();
  const unsigned slot = index % depth_;
  finished_step_.wait(lock, [&] { return finished_[slot] == static_cast<int>(index); });
  return slots_[slot];
}

}  // namespace kalimbo
