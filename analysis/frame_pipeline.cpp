#include "analysis/frame_pipeline.h"

#include <algorithm>

#include "analysis/frame_reader.h"
#include "kit/arith.h"
#include "platform/processors.h"

namespace analysis {

namespace {
// Frames in flight per thread: enough to keep every thread busy while the
// caller's thread reads, shows progress and polls.
constexpr unsigned kDepthPerThread = 8;

// The caller's thread is the last analyser.
unsigned PipelineWorkers() { return platform::UsableProcessors() - 1; }
}  // namespace

template <class A>
FramePipeline<A>::FramePipeline(const FrameEngine<A>& engine, unsigned workers)
    : engine_(engine), slots_(kDepthPerThread * (workers + 1)) {
  for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
}

template <class A>
FramePipeline<A>::~FramePipeline() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  queued_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

template <class A>
void FramePipeline<A>::AnalyseSlot(Slot& slot, kit::Real6* windowed,
                                   std::unique_lock<std::mutex>& lock) {
  slot.state = SlotState::kWorking;
  lock.unlock();
  const FrameFigures figures = engine_.Analyse(slot.samples.data(), windowed);
  lock.lock();
  slot.figures = figures;
  slot.state = SlotState::kDone;
}

template <class A>
void FramePipeline<A>::Work() {
  std::vector<kit::Real6> windowed(kFrameSamples);
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    const unsigned index = queue_.front();
    queue_.pop_front();
    AnalyseSlot(slots_[index], windowed.data(), lock);
    // Only the frame the caller's thread waits for is worth waking it.
    if (index == awaited_) done_.notify_one();
  }
}

template <class A>
void FramePipeline<A>::Submit(const int16_t* raw_frame, unsigned frame) {
  const unsigned index = frame % slots_.size();
  Slot& slot = slots_[index];
  std::copy_n(raw_frame, kFrameSamples, slot.samples.begin());
  {
    std::lock_guard<std::mutex> lock(mutex_);
    slot.state = SlotState::kQueued;
    queue_.push_back(index);
  }
  queued_.notify_one();
}

template <class A>
FrameFigures FramePipeline<A>::Collect(unsigned frame, kit::Real6* windowed) {
  const unsigned index = frame % slots_.size();
  Slot& slot = slots_[index];
  std::unique_lock<std::mutex> lock(mutex_);
  // Until its frame is done the caller's thread analyses too: that frame if
  // nobody has started it, else the oldest one still waiting.
  while (slot.state != SlotState::kDone) {
    if (slot.state == SlotState::kQueued) {
      queue_.erase(std::find(queue_.begin(), queue_.end(), index));
      AnalyseSlot(slot, windowed, lock);
    } else if (!queue_.empty()) {
      Slot& waiting = slots_[queue_.front()];
      queue_.pop_front();
      AnalyseSlot(waiting, windowed, lock);
    } else {
      awaited_ = index;
      done_.wait(lock);
    }
  }
  slot.state = SlotState::kFree;
  return slot.figures;
}

template <class A>
uint16_t FramePipeline<A>::Run(platform::RawFile& in, AnalysisBuffers& buffers,
                               const PassHooks& hooks) {
  std::vector<kit::Real6> windowed(kFrameSamples);
  // The first frame is always analysed, whatever the first read delivered.
  ReadFirstSamples(in, buffers.raw_frame);
  Submit(buffers.raw_frame, 0);
  unsigned submitted = 1;
  bool more = true;
  uint16_t frame_count = 0;
  while (frame_count < submitted) {
    while (more && submitted < kMaxFrames && submitted < frame_count + slots_.size()) {
      more = ReadNextSamples(in, buffers.raw_frame) == kBlockBytes;
      if (more) Submit(buffers.raw_frame, submitted++);
    }
    if (hooks.before_frame) hooks.before_frame(frame_count);
    const FrameFigures figures = Collect(frame_count, windowed.data());
    buffers.tremor_track[frame_count] = figures.tremor_index;
    buffers.level_track[frame_count] = figures.level;
    ++frame_count;
    if (hooks.after_step) hooks.after_step();
  }
  return frame_count;
}

template <class A>
FramePipeline<A>& SharedFramePipeline() {
  // Never destroyed: its threads wait idle when the process ends, also from
  // an ESC abort or a run-time error.
  static FramePipeline<A>* const pipeline = new FramePipeline<A>(SharedFrameEngine<A>(), PipelineWorkers());
  return *pipeline;
}

template class FramePipeline<kit::HardArith>;
template class FramePipeline<kit::SoftArith>;
template FramePipeline<kit::HardArith>& SharedFramePipeline<kit::HardArith>();
template FramePipeline<kit::SoftArith>& SharedFramePipeline<kit::SoftArith>();

}  // namespace analysis
