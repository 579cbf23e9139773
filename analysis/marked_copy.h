#pragma once
// Pass 2: the marked copy, moved through RawFrame as one head, one block per
// frame and a tail that takes every remaining byte, so the copy always has
// the input's length.

#include <array>
#include <cstddef>
#include <cstdint>

#include "analysis/frame_geometry.h"
#include "analysis/tremor_band.h"
#include "platform/raw_file.h"

namespace analysis {

constexpr size_t kMarkedSamples = kBlockSamples;
constexpr uint16_t kMarkerIndexes = kBandPoints;
using MarkerValues = std::array<int32_t, kMarkedSamples>;

// Hertz of the marker tone for each TremorIndex 0..40.
extern const int16_t kNoteTable[kMarkerIndexes];

// Reads return LastRead; writes return false when the copy could not be
// written completely (the RawFile keeps the reason).
size_t ReadHead(platform::RawFile& in, int16_t* raw_frame);
bool WriteHead(platform::RawFile& out, const int16_t* raw_frame, size_t last_read);
size_t ReadBlock(platform::RawFile& in, int16_t* raw_frame);
bool WriteBlock(platform::RawFile& out, const int16_t* raw_frame, size_t last_read);
bool CopyTail(platform::RawFile& in, platform::RawFile& out, int16_t* raw_frame);

// What the marker of NoteTable[index] adds to samples 0..2047 of a block:
// kMarkerAmplitude (sin x + cos x) rounded, x = omega t with t summed from 0.
constexpr int32_t kMarkerAmplitude = 8000;
template <class A>
MarkerValues MarkerTone(uint16_t index);

// Adds the marker of NoteTable[index] to raw_frame samples 0..2047, saturating.
template <class A>
void MixMarkerTone(int16_t* raw_frame, uint16_t index);

}  // namespace analysis
