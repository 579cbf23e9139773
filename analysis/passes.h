#pragma once
// The two passes over one input file, shared by every program that analyses.
// Pass 1 fills TremorTrack and LevelTrack frame by frame; pass 2 writes the
// marked copy. Hooks let the caller show progress and poll the keyboard at
// exactly the points of the batch.

#include <cstdint>
#include <functional>

#include "analysis/buffers.h"
#include "platform/raw_file.h"

namespace analysis {

struct PassHooks {
  std::function<void(uint16_t frame_count)> before_frame;  // pass 1: ShowProgress
  std::function<void()> after_step;                        // after each frame / block: PollEscape
};

// Returns FrameCount (1..32000). A failed read ends the pass like end of
// file; the caller asks `in.Failed()`. The frames are analysed on every
// usable processor, with the reads, hooks and results of the one-by-one
// loop (analysis/reference.h).
template <class A>
uint16_t RunPass1(platform::RawFile& in, AnalysisBuffers& buffers, const PassHooks& hooks);

// Head, one block per frame (marked when its TremorTrack entry is at or
// above threshold_index), then every remaining byte. False when the copy
// could not be written completely (out keeps the reason) or a read failed.
template <class A>
bool RunPass2(platform::RawFile& in, platform::RawFile& out, AnalysisBuffers& buffers,
              uint16_t frame_count, uint16_t threshold_index, const PassHooks& hooks);

}  // namespace analysis
