#pragma once
// Pass 2 a chunk of blocks at a time: a few large reads and writes in place
// of three system calls per block, giving the copy of the one-block loop
// (analysis/reference.h) byte for byte.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/raw_file.h"

namespace analysis {

// Blocks per chunk: large enough that the system calls no longer count,
// small enough for the cache. The first chunk carries the head too.
constexpr size_t kCopyChunkBlocks = 64;

// The head, frame_count blocks (block i marked when tremor_track[i] is at or
// above threshold_index) and every remaining byte of `in` into `out`.
// after_block runs once per block, in order, once the chunk holding it is
// written. False when a write failed (out keeps the reason); a failed read
// ends the copy like the end of the input, for the caller to ask in.Failed().
template <class A>
bool CopyInChunks(platform::RawFile& in, platform::RawFile& out, const uint16_t* tremor_track,
                  uint16_t frame_count, uint16_t threshold_index, const std::function<void()>& after_block);

}  // namespace analysis
