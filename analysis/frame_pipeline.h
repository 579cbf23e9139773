#pragma once
// Pass 1 with the frames analysed on worker threads. The caller's thread
// reads the input exactly as the straightforward loop does, shows every
// progress text and polls after every frame, in frame order; the frames'
// figures, each a pure function of its samples, come back in that order.

#include <cstdint>
#include <vector>

#include "analysis/buffers.h"
#include "analysis/frame_engine.h"
#include "analysis/passes.h"
#include "kit/ordered_pool.h"
#include "platform/raw_file.h"

namespace analysis {

template <class A>
class FramePipeline {
 public:
  // workers: threads besides the caller's, which analyses too while it waits.
  FramePipeline(const FrameEngine<A>& engine, unsigned workers);

  uint16_t Run(platform::RawFile& in, AnalysisBuffers& buffers, const PassHooks& hooks);

 private:
  struct FrameJob {
    std::vector<int16_t> samples = std::vector<int16_t>(kFrameSamples);
    FrameFigures figures;
  };

  void Submit(const int16_t* raw_frame);
  FrameFigures Collect();

  const FrameEngine<A>& engine_;
  std::vector<std::vector<kit::Real6>> windowed_;  // scratch, one per thread of the pool
  kit::OrderedPool<FrameJob> pool_;
};

// One pipeline per arithmetic, on the processors this process may use.
template <class A>
FramePipeline<A>& SharedFramePipeline();

}  // namespace analysis
