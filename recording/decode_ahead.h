#pragma once
// One stage of a conversion run ahead on a thread of its own: blocks made
// there one after another, a few in hand, taken here in the same order. The
// blocks are the ones the caller's thread would make itself, so what comes
// of them is the same, byte for byte; only the work overlaps.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace recording {

class DecodeAhead {
 public:
  // make(block) fills one block and gives its count of samples; 0 ends the
  // run. It runs on the stage's thread alone.
  using MakeBlock = std::function<size_t(std::vector<double>& block)>;

  explicit DecodeAhead(MakeBlock make);
  // Stops the stage wherever it is; a block it is making is finished first.
  ~DecodeAhead();
  DecodeAhead(const DecodeAhead&) = delete;
  DecodeAhead& operator=(const DecodeAhead&) = delete;

  // The next block and its count (0: the run has ended); the block stays
  // valid until the next call.
  const std::vector<double>& Next(size_t& count);
  // Whether the stage ended by an exception (memory ran out) rather than
  // by its last block.
  bool Failed() const { return failed_; }

 private:
  static constexpr size_t kBlocksInHand = 4;
  struct Slot {
    std::vector<double> block;
    size_t count = 0;
  };

  void Work();

  MakeBlock make_;
  Slot slots_[kBlocksInHand];
  std::mutex mutex_;
  std::condition_variable changed_;
  size_t made_ = 0;   // blocks made, the last one perhaps the end
  size_t taken_ = 0;  // blocks handed out; the last of them is in the caller's hands
  bool ended_ = false, stopping_ = false, failed_ = false;
  std::thread thread_;  // last: it starts once everything above stands
};

}  // namespace recording
