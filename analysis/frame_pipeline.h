#pragma once
// Pass 1 with the frames read and analysed on worker threads, also ahead of
// their turn: the frames of the inputs a batch will analyse next are read
// through handles of their own and analysed while the caller works on the
// input before them. The caller's thread reads each input exactly as the
// straightforward loop does, shows every progress text and polls after every
// frame, in frame order; a frame's figures, a pure function of its samples,
// are taken from the work done ahead only when the samples read now are the
// very samples they were computed from, and are computed afresh otherwise.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "analysis/buffers.h"
#include "analysis/frame_engine.h"
#include "analysis/frame_feed.h"
#include "analysis/passes.h"
#include "analysis/probe_sums.h"
#include "kit/ordered_pool.h"
#include "platform/raw_file.h"

namespace analysis {

template <class A>
class FramePipeline {
 public:
  // workers: threads besides the caller's, which analyses too while it waits.
  FramePipeline(const FrameEngine<A>& engine, unsigned workers);

  // The inputs to come, in the order of their turns.
  void LookAhead(std::vector<std::string> paths);
  // Pass 1 of `in`, opened at its start from `path`, or of `in` alone.
  uint16_t Run(platform::RawFile& in, const std::string& path, AnalysisBuffers& buffers,
               const PassHooks& hooks);
  uint16_t Run(platform::RawFile& in, AnalysisBuffers& buffers, const PassHooks& hooks);
  // Gives the idle threads frames ahead, as far as there is room.
  void WorkAhead();

 private:
  // A worker reads up to kGroupFrames consecutive frames in one read through
  // the feed's handle, then analyses those the file held together.
  struct FrameJob {
    FrameTag tag;  // of the first
    uint16_t frames = 0;
    SharedFile file;
    uint16_t frames_read = 0;
    std::vector<int16_t> samples = std::vector<int16_t>(kFrameSamples + (kGroupFrames - 1) * kBlockSamples);
    FrameFigures figures[kGroupFrames];
  };
  // The frames of a job submitted and not yet released.
  struct Span {
    FrameTag first;
    uint16_t frames;
    FrameTag Last() const { return FrameTag{first.input, uint16_t(first.frame + frames - 1)}; }
    bool Holds(const FrameTag& tag) const {
      return tag.input == first.input && tag.frame >= first.frame && tag.frame - first.frame < frames;
    }
  };

  void Analyse(FrameJob& job, unsigned thread);
  uint16_t RunTurn(uint64_t input, platform::RawFile& in, AnalysisBuffers& buffers,
                   const PassHooks& hooks);
  FrameFigures FiguresOf(const FrameTag& tag, const int16_t* raw_frame);
  bool SameSamples(const FrameJob& job, uint16_t f, const int16_t* raw_frame);
  FrameFigures AnalyseHere(const int16_t* raw_frame);
  void ReleaseOldest(FrameJob& job);

  const FrameEngine<A>& engine_;
  const uint64_t inputs_ahead_;  // inputs with frames in flight, at most
  std::vector<std::vector<kit::Real6>> windowed_;  // scratch for a group, one per thread of the pool
  FrameFeed feed_;
  std::deque<Span> submitted_;  // the pool's jobs not yet released, oldest first
  // The last frame whose samples read now were those of its job.
  FrameTag same_before_{~uint64_t(0), 0};
  kit::OrderedPool<FrameJob> pool_;
};

// One pipeline per arithmetic, on the processors this process may use.
template <class A>
FramePipeline<A>& SharedFramePipeline();

}  // namespace analysis
