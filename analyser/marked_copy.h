#pragma once
// Pass 2: the marked copy, moved through RawFrame as one head, one block per
// frame and a tail that takes every remaining byte, so the copy always has
// the input's length.

#include <cstddef>
#include <cstdint>

#include "platform/raw_file.h"

namespace analyser {

// Hertz of the marker tone for each TremorIndex 0..40.
extern const int16_t kNoteTable[41];

// Reads return LastRead; writes return false when the copy could not be
// written completely (the RawFile keeps the reason).
size_t ReadHead(platform::RawFile& in, int16_t* raw_frame);
bool WriteHead(platform::RawFile& out, const int16_t* raw_frame, size_t last_read);
size_t ReadBlock(platform::RawFile& in, int16_t* raw_frame);
bool WriteBlock(platform::RawFile& out, const int16_t* raw_frame, size_t last_read);
bool CopyTail(platform::RawFile& in, platform::RawFile& out, int16_t* raw_frame);

// Adds the marker of NoteTable[index] to raw_frame samples 0..2047, saturating.
template <class A>
void MixMarkerTone(int16_t* raw_frame, uint16_t index);

}  // namespace analyser
