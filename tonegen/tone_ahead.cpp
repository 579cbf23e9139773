#include "tonegen/tone_ahead.h"

#include "tonegen/tone_lanes.h"

namespace tonegen {

namespace {
// Enough finished steps to keep every worker busy while the writer is slow
// for a moment; each slot is 44100 bytes.
constexpr unsigned kSlotsPerWorker = 2;
}  // namespace

ToneAhead::ToneAhead(uint16_t first_step, uint16_t last_step, unsigned workers)
    : first_step_(first_step),
      step_count_(last_step >= first_step ? last_step - first_step + 1u : 0u),
      depth_(kSlotsPerWorker * (workers > 0 ? workers : 1)),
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

bool ToneAhead::MayStart() const {
  // The writer still holds step taken_ - 1, so its slot is not free yet.
  const unsigned held = taken_ > 0 ? taken_ - 1 : 0;
  return started_ < step_count_ && started_ < held + depth_;
}

void ToneAhead::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    space_.wait(lock, [this] { return stopping_ || MayStart(); });
    if (stopping_) return;
    const unsigned index = started_++;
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
  // One more slot for the workers: waking them all would cost more than a
  // step's synthesis.
  space_.notify_one();
  const unsigned slot = index % depth_;
  finished_step_.wait(lock, [&] { return finished_[slot] == static_cast<int>(index); });
  return slots_[slot];
}

}  // namespace tonegen
