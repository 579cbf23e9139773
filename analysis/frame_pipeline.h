#pragma once
// Pass 1 with the frames analysed on worker threads. The caller's thread
// reads the input exactly as the straightforward loop does, shows every
// progress text and polls after every frame, in frame order; the frames'
// figures, each a pure function of its samples, come back in that order.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "analysis/buffers.h"
#include "analysis/frame_engine.h"
#include "analysis/passes.h"
#include "platform/raw_file.h"

namespace analysis {

template <class A>
class FramePipeline {
 public:
  // workers: threads besides the caller's, which analyses too while it waits.
  FramePipeline(const FrameEngine<A>& engine, unsigned workers);
  ~FramePipeline();
  FramePipeline(const FramePipeline&) = delete;
  FramePipeline& operator=(const FramePipeline&) = delete;

  uint16_t Run(platform::RawFile& in, AnalysisBuffers& buffers, const PassHooks& hooks);

 private:
  enum class SlotState { kFree, kQueued, kWorking, kDone };
  struct Slot {
    std::vector<int16_t> samples = std::vector<int16_t>(kFrameSamples);
    FrameFigures figures;
    SlotState state = SlotState::kFree;
  };

  void Submit(const int16_t* raw_frame, unsigned frame);
  FrameFigures Collect(unsigned frame, kit::Real6* windowed);
  void Work();
  void AnalyseSlot(Slot& slot, kit::Real6* windowed, std::unique_lock<std::mutex>& lock);

  const FrameEngine<A>& engine_;
  std::vector<Slot> slots_;
  std::deque<unsigned> queue_;  // slots waiting for a thread, oldest first
  unsigned awaited_ = 0;        // the slot the caller's thread waits for
  bool stopping_ = false;
  std::mutex mutex_;
  std::condition_variable queued_;
  std::condition_variable done_;
  std::vector<std::thread> workers_;
};

// One pipeline per arithmetic, on the processors this process may use.
template <class A>
FramePipeline<A>& SharedFramePipeline();

}  // namespace analysis
