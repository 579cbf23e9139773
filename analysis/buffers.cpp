/*
 * Takes and releases the analysis blocks through two helpers that work on the struct's own
 * pointers.
 */
#include "analysis/buffers.h"

#include "kit/runtime_error.h"
#include "platform/heap.h"

namespace analysis {

namespace {
// The element size follows from the pointer's type, so count is in elements, not bytes. Each block
// is checked before the next is taken.
template <class T>
void Take(T*& block, size_t count) {
  block = static_cast<T*>(platform::HeapTake(count * sizeof(T)));
  if (block == nullptr) VSA_RUNTIME_ERROR(kit::RuntimeCode::kHeapOverflow);
}
template <class T>
void Give(T*& block) {
  platform::HeapRelease(block);
  // Nulled so that the struct no longer holds the address of a released block.
  block = nullptr;
}
}  // namespace

void AllocateBuffers(AnalysisBuffers& b) {
  Take(b.raw_frame, kFrameSamples);
  Take(b.front_half, kHalfSamples);
  Take(b.back_half, kHalfSamples);
  Take(b.window_front, kHalfSamples);
  Take(b.window_back, kHalfSamples);
  Take(b.tremor_track, kTrackEntries);
  Take(b.level_track, kTrackEntries);
}

void ReleaseBuffers(AnalysisBuffers& b) {
  Give(b.level_track);
  Give(b.tremor_track);
  Give(b.window_back);
  Give(b.window_front);
  Give(b.back_half);
  Give(b.front_half);
  Give(b.raw_frame);
}

}  // namespace analysis
