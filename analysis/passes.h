#pragma once
// The two passes over one input file, shared by every program that analyses.
// Pass 1 fills TremorTrack and LevelTrack frame by frame; pass 2 writes the
// marked copy. Hooks let the caller show progress and poll the keyboard at
// exactly the points of the batch.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/buffers.h"
#include "analysis/level_statistics.h"
#include "analysis/ready_copy.h"
#include "analysis/whole_read.h"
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

// Where pass 1 analyses its frames: on the caller's thread alone, for a
// caller that already keeps the processors busy with files side by side
// (several threads may each run such a pass at once, each with buffers of
// its own); or spread over every usable processor by the one frame pipeline,
// which serves one caller's thread at a time. Reads, hooks and results are
// the one-by-one loop's either way.
enum class Pass1Threads { kCallerOnly, kEveryProcessor };
template <class A>
uint16_t RunPass1(platform::RawFile& in, AnalysisBuffers& buffers, const PassHooks& hooks,
                  Pass1Threads threads);

// Pass 1 on exactly `threads` threads, the caller's among them: one is the
// caller's thread alone; more get a frame pipeline of their own for this
// call, so that any number of callers may run it at once, each with buffers
// of its own. For a library whose caller chooses how many processors a call
// may take. Reads, hooks and results are the one-by-one loop's.
template <class A>
uint16_t RunPass1OnThreads(platform::RawFile& in, AnalysisBuffers& buffers, const PassHooks& hooks,
                           unsigned threads);

// The inputs a batch will analyse, by path in the order of their turns:
// while one is analysed, the idle processors analyse the frames of those
// after it. Pass 1 of each is then RunPass1AtTurn, with the reads,
// hooks and results of the one-by-one loop: a frame analysed ahead counts only
// when the bytes read at its turn are the bytes it was analysed from.
// `sizes`, as a search found them, plan the frames of short inputs without
// opening them on this thread. With copies_to (a path for each input), the
// marked copies of short inputs are made ahead as well, with the statistics
// for `threshold`; TakeReadyCopy gives the one of the last turn, for
// WriteMarkedCopyFile to check and take.
template <class A>
void LookAhead(std::vector<std::string> paths, std::vector<uint64_t> sizes = {},
               std::vector<std::string> copies_to = {}, const Threshold& threshold = {});
template <class A>
std::unique_ptr<ReadyCopy> TakeReadyCopy();
// With `whole`, the input as read whole from `in`, which pass 1 then reads
// no more.
template <class A>
uint16_t RunPass1AtTurn(platform::RawFile& in, const std::string& path, AnalysisBuffers& buffers,
                        const PassHooks& hooks, const WholeRead* whole = nullptr);
// Gives the idle processors frames ahead as far as there is room; for the
// pauses between frames, such as the blocks of pass 2.
template <class A>
void WorkAhead();

// Head, one block per frame (marked when its TremorTrack entry is at or
// above threshold_index), then every remaining byte, moved many blocks at a
// time: after_step runs once per block, once the chunk holding it is
// written. False when the copy could not be written completely (out keeps
// the reason) or a read failed.
template <class A>
bool RunPass2(platform::RawFile& in, platform::RawFile& out, AnalysisBuffers& buffers,
              uint16_t frame_count, uint16_t threshold_index, const PassHooks& hooks);

}  // namespace analysis
