#pragma once
// The frame loop of pass 1, one frame after another, whatever computes the
// figures: the first frame is always analysed, whatever the first read
// delivered; then one frame per full block, at most kMaxFrames.

#include <cstddef>
#include <cstdint>

#include "analysis/buffers.h"
#include "analysis/frame_engine.h"
#include "analysis/passes.h"
#include "platform/raw_file.h"

namespace analysis {

// read_first(in, buffers) and read_next(in, buffers) return LastRead;
// figures_of(frame) gives the figures of the frame just read.
template <class ReadFirst, class ReadNext, class FiguresOf>
uint16_t Pass1Loop(platform::RawFile& in, AnalysisBuffers& buffers, const PassHooks& hooks,
                   ReadFirst read_first, ReadNext read_next, FiguresOf figures_of) {
  read_first(in, buffers);
  size_t last_read = kBlockBytes;
  uint16_t frame_count = 0;
  while (last_read == kBlockBytes && frame_count < kMaxFrames) {
    if (hooks.before_frame) hooks.before_frame(frame_count);
    const FrameFigures figures = figures_of(frame_count);
    buffers.tremor_track[frame_count] = figures.tremor_index;
    buffers.level_track[frame_count] = figures.level;
    last_read = read_next(in, buffers);
    ++frame_count;
    if (hooks.after_step) hooks.after_step();
  }
  return frame_count;
}

}  // namespace analysis
