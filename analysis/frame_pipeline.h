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
#include "analysis/ready_copy.h"
#include "analysis/sliding_frames.h"
#include "analysis/whole_read.h"
#include "kit/ordered_pool.h"
#include "platform/raw_file.h"

namespace analysis {

template <class A>
class FramePipeline {
 public:
  // workers: threads besides the caller's, which analyses too while it waits.
  FramePipeline(const FrameEngine<A>& engine, unsigned workers);

  // The inputs to come, in the order of their turns, with their sizes as a
  // search found them (FrameFeed::Expect), and with copies_to (one path for
  // each) the marked copies of the short ones, made ahead with the
  // statistics for `threshold`.
  void LookAhead(std::vector<std::string> paths, std::vector<uint64_t> sizes = {},
                 std::vector<std::string> copies_to = {}, const Threshold& threshold = {});
  // Pass 1 of `in`, opened at its start from `path`, or of `in` alone.
  // With `whole`, the input as read whole from `in`, which pass 1 reads no more.
  uint16_t Run(platform::RawFile& in, const std::string& path, AnalysisBuffers& buffers,
               const PassHooks& hooks, const WholeRead* whole = nullptr);
  uint16_t Run(platform::RawFile& in, AnalysisBuffers& buffers, const PassHooks& hooks);
  // Gives the idle threads frames ahead, as far as there is room.
  void WorkAhead();
  // The marked copy made ahead for the input of the last turn, if one was.
  std::unique_ptr<ReadyCopy> TakeReadyCopy();

 private:
  // Short inputs (kWholeInputFrames) are one job each, and have their marked
  // copies made ahead; a job has room for such an input whole, its last part
  // block too.
  static constexpr size_t kJobSamples = kWholeReadBytes / sizeof(int16_t);

  // A worker reads up to kGroupFrames consecutive frames, or a whole short
  // input, in one read through the feed's handle or one it opens itself,
  // then analyses those the file held, kGroupFrames together.
  struct FrameJob {
    FrameTag tag;  // of the first
    uint16_t frames = 0;
    bool whole = false;
    std::string copy_to;  // of a whole input with a copy to make, else empty
    Threshold threshold;
    SharedFile file;
    std::string path;  // of a whole input to open here, when no file is shared
    uint16_t frames_read = 0;
    std::vector<int16_t> samples;  // kJobSamples, from the job's first run
    FrameFigures figures[kWholeInputFrames];
    std::unique_ptr<ReadyCopy> copy;
  };
  // The frames of a job submitted and not yet released.
  struct Span {
    FrameTag first;
    uint16_t frames;
    bool whole;
    FrameTag Last() const { return FrameTag{first.input, uint16_t(first.frame + frames - 1)}; }
    bool Holds(const FrameTag& tag) const {
      return tag.input == first.input && tag.frame >= first.frame && tag.frame - first.frame < frames;
    }
  };

  void Analyse(FrameJob& job, unsigned thread);
  void MakeCopy(FrameJob& job, size_t delivered);
  uint16_t RunTurn(uint64_t input, platform::RawFile& in, AnalysisBuffers& buffers,
                   const PassHooks& hooks);
  uint16_t RunWholeTurn(uint64_t input, const WholeRead& whole, AnalysisBuffers& buffers, const PassHooks& hooks);
  FrameFigures FiguresOf(const FrameTag& tag, const int16_t* raw_frame);
  bool SameSamples(const FrameJob& job, uint16_t f, const int16_t* raw_frame);
  FrameFigures AnalyseHere(const int16_t* raw_frame);
  kit::Real6* Windowed(unsigned thread);
  FrameJob& AwaitOldest();
  void ReleaseOldest(FrameJob& job);

  const FrameEngine<A>& engine_;
  const uint64_t inputs_ahead_;  // inputs with frames in flight, at most
  // Scratch for a group, one per thread of the pool, each made by its own
  // thread when it first analyses: then the pages of all of them are not
  // taken one after the other before a run can begin.
  std::vector<std::vector<kit::Real6>> windowed_;
  FrameFeed feed_;
  std::vector<std::string> copies_to_;  // by input, from the number copies_from_ on
  uint64_t copies_from_ = 0;
  Threshold threshold_;
  uint64_t turn_ = ~uint64_t(0);  // the input of the last turn
  std::unique_ptr<ReadyCopy> ready_;
  uint64_t ready_input_ = 0;
  std::deque<Span> submitted_;  // the pool's jobs not yet released, oldest first
  // The last frame whose samples read now were those of its job.
  FrameTag same_before_{~uint64_t(0), 0};
  SlidingFrames sliding_;  // the frames of a turn read block by block
  kit::OrderedPool<FrameJob> pool_;
};

// One pipeline per arithmetic, on the processors this process may use.
template <class A>
FramePipeline<A>& SharedFramePipeline();

}  // namespace analysis
