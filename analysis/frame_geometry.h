#pragma once
// The shape of the analysis: recordings are 11025 Hz 16-bit samples, analysed
// in frames of 16384 samples that step on by one block of 2048. Every other
// figure follows from these.

#include <cstddef>
#include <cstdint>

#include "kit/wave_format.h"

namespace analysis {

constexpr uint32_t kSampleRate = kit::kCanonicalRate;  // samples per second
constexpr size_t kBytesPerSample = kit::kCanonicalSampleBytes;  // little-endian words

constexpr size_t kFrameSamples = 16384;
constexpr size_t kHalfSamples = kFrameSamples / 2;
constexpr size_t kFrameBytes = kFrameSamples * kBytesPerSample;

constexpr size_t kBlockSamples = 2048;
constexpr size_t kBlockBytes = kBlockSamples * kBytesPerSample;

// The block at the centre of a frame: its level is measured there, and pass 2
// marks it. Block i of the copy is the centre of frame i, after the head.
constexpr size_t kCentreStart = kHalfSamples - kBlockSamples / 2;
constexpr size_t kHeadBytes = kCentreStart * kBytesPerSample;

constexpr uint16_t kMaxFrames = 32000;
constexpr size_t kTrackEntries = kMaxFrames + 1;

// The frames in `size` bytes were there no cap: a short file's one frame is
// padded, and a longer file has one more per whole block after its first frame.
constexpr uint64_t FramesWithoutCap(uint64_t size) {
  return size < kFrameBytes + kBlockBytes ? 1 : 1 + (size - kFrameBytes) / kBlockBytes;
}

}  // namespace analysis
