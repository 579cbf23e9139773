/*
 * Makes blocks on a second thread and passes them in order to the caller through a ring of slots.
 * Both sides advance their counters under the mutex and wake each other through changed_, but
 * blocks are filled and read outside the lock. A count of 0, from the last block or an exception,
 * ends the run.
 */
#include "recording/decode_ahead.h"

#include "platform/signal_handlers.h"

namespace recording {

DecodeAhead::DecodeAhead(MakeBlock make) : make_(std::move(make)), thread_([this] {
  platform::LeaveEndingSignalsToMainThread();
  Work();
}) {}

DecodeAhead::~DecodeAhead() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

// A slot is free once the caller has moved past the block in it: the block
// handed out last is still being read.
void DecodeAhead::Work() {
  for (;;) {
    Slot* slot;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // With none taken, three blocks are made and the fourth waits for the first Next.
      changed_.wait(lock, [&] { return stopping_ || made_ + 1 < taken_ + kBlocksInHand; });
      if (stopping_) return;
      slot = &slots_[made_ % kBlocksInHand];
    }
    size_t count = 0;
    bool failed = false;
    try {
      count = make_(slot->block);
    } catch (...) {
      failed = true;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      slot->count = failed ? 0 : count;
      failed_ = failed;
      ++made_;
    }
    changed_.notify_all();
    if (failed || count == 0) return;
  }
}

const std::vector<double>& DecodeAhead::Next(size_t& count) {
  std::unique_lock<std::mutex> lock(mutex_);
  // No more blocks will come, so waiting here would never end.
  if (ended_) {
    count = 0;
    return slots_[0].block;
  }
  changed_.wait(lock, [&] { return made_ > taken_; });
  Slot& slot = slots_[taken_ % kBlocksInHand];
  ++taken_;
  count = slot.count;
  ended_ = count == 0;
  lock.unlock();
  changed_.notify_all();
  return slot.block;
}

}  // namespace recording
