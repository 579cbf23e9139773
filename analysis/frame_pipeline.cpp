#include "analysis/frame_pipeline.h"

#include <algorithm>

#include "analysis/frame_reader.h"
#include "kit/arith.h"

namespace analysis {

namespace {
// Frames in flight per thread: enough to keep every thread busy while the
// caller's thread reads, shows progress and polls.
constexpr unsigned kDepthPerThread = 8;
}  // namespace

template <class A>
FramePipeline<A>::FramePipeline(const FrameEngine<A>& engine, unsigned workers)
    : engine_(engine),
      windowed_(workers + 1, std::vector<kit::Real6>(kFrameSamples)),
      pool_(kDepthPerThread * (workers + 1), workers, kit::PoolPolicy{true, 1},
            [this](FrameJob& job, unsigned thread) {
              job.figures = engine_.Analyse(job.samples.data(), windowed_[thread].data());
            }) {}

template <class A>
void FramePipeline<A>::Submit(const int16_t* raw_frame) {
  std::copy_n(raw_frame, kFrameSamples, pool_.Vacant().samples.begin());
  pool_.Submit();
}

template <class A>
FrameFigures FramePipeline<A>::Collect() {
  const FrameFigures figures = pool_.AwaitOldest().figures;
  pool_.ReleaseOldest();
  return figures;
}

template <class A>
uint16_t FramePipeline<A>::Run(platform::RawFile& in, AnalysisBuffers& buffers,
                               const PassHooks& hooks) {
  // The first frame is always analysed, whatever the first read delivered.
  ReadFirstSamples(in, buffers.raw_frame);
  Submit(buffers.raw_frame);
  unsigned submitted = 1;
  bool more = true;
  uint16_t frame_count = 0;
  while (frame_count < submitted) {
    while (more && submitted < kMaxFrames && pool_.HasRoom()) {
      more = ReadNextSamples(in, buffers.raw_frame) == kBlockBytes;
      if (more) {
        Submit(buffers.raw_frame);
        ++submitted;
      }
    }
    if (hooks.before_frame) hooks.before_frame(frame_count);
    const FrameFigures figures = Collect();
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
  static FramePipeline<A>* const pipeline = new FramePipeline<A>(SharedFrameEngine<A>(), kit::PoolWorkers());
  return *pipeline;
}

template class FramePipeline<kit::HardArith>;
template class FramePipeline<kit::SoftArith>;
template FramePipeline<kit::HardArith>& SharedFramePipeline<kit::HardArith>();
template FramePipeline<kit::SoftArith>& SharedFramePipeline<kit::SoftArith>();

}  // namespace analysis
