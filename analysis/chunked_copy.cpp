#include "analysis/chunked_copy.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "analysis/frame_geometry.h"
#include "analysis/marked_copy.h"
#include "kit/arith.h"

namespace analysis {

namespace {

// Room for the head and a chunk of blocks; the tail's chunks take all of it.
constexpr size_t kChunkBytes = kHeadBytes + kCopyChunkBlocks * kBlockBytes;

using Block = std::array<char, kBlockBytes>;

// The one-block loop mixes a block cut short by the end of the input in
// RawFrame, over what the read before left there: with an odd length, the
// last sample's high byte is that leftover, and it decides whether the sum
// saturates.
void TakeLeftoverPartner(char* block, size_t present, const char* before) {
  if (present % 2 == 1) block[present] = before[present];
}

// Marks the chunk's blocks in place; `before` holds what RawFrame held
// ahead of the chunk's first block.
template <class A>
void MarkChunk(char* chunk, size_t lead, size_t blocks, size_t got, const char* before,
               const uint16_t* indexes, uint16_t threshold_index) {
  for (size_t k = 0; k < blocks; ++k) {
    const size_t start = lead + k * kBlockBytes;
    if (got <= start) return;
    char* block = chunk + start;
    const size_t present = std::min(kBlockBytes, got - start);
    if (present < kBlockBytes) TakeLeftoverPartner(block, present, k == 0 ? before : block - kBlockBytes);
    if (indexes[k] >= threshold_index) MixMarkerTone<A>(reinterpret_cast<int16_t*>(block), indexes[k]);
  }
}

}  // namespace

template <class A>
bool CopyInChunks(platform::RawFile& in, platform::RawFile& out, const uint16_t* tremor_track,
                  uint16_t frame_count, uint16_t threshold_index, const std::function<void()>& after_block) {
  static thread_local std::vector<int16_t> storage(kChunkBytes / sizeof(int16_t));
  char* const chunk = reinterpret_cast<char*>(storage.data());
  Block last_block{};  // the previous chunk's last block, as marked
  size_t block = 0, lead = kHeadBytes;
  for (;;) {
    const size_t blocks = std::min(kCopyChunkBlocks, frame_count - block);
    const size_t want = blocks == kCopyChunkBlocks ? lead + blocks * kBlockBytes : kChunkBytes;
    const size_t got = in.Read(chunk, want);
    // Block 0 follows the head, which RawFrame still holds at its start.
    const char* before = lead > 0 ? chunk : last_block.data();
    MarkChunk<A>(chunk, lead, blocks, got, before, tremor_track + block, threshold_index);
    if (!out.Write(chunk, got)) return false;
    for (size_t k = 0; k < blocks; ++k) after_block();
    if (blocks > 0) std::memcpy(last_block.data(), chunk + lead + (blocks - 1) * kBlockBytes, kBlockBytes);
    block += blocks;
    lead = 0;
    if (got < want) break;
  }
  // Blocks past the end of the input have no bytes to copy.
  for (; block < frame_count; ++block) after_block();
  return true;
}

template bool CopyInChunks<kit::HardArith>(platform::RawFile&, platform::RawFile&, const uint16_t*, uint16_t,
                                           uint16_t, const std::function<void()>&);
template bool CopyInChunks<kit::SoftArith>(platform::RawFile&, platform::RawFile&, const uint16_t*, uint16_t,
                                           uint16_t, const std::function<void()>&);

}  // namespace analysis
