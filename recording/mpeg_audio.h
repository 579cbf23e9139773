#pragma once
// MPEG audio streams (MP3 and its kin) by their frames: a stream has no
// signature of its own, but a run of frame headers each standing exactly
// where the one before ends is not something raw samples carry. An ID3v2
// tag often comes first.

#include <cstddef>
#include <optional>
#include <string>

#include "recording/byte_fields.h"

namespace recording {

// Frames in a row that make a stream.
constexpr int kMpegChainFrames = 4;

// "MP3", "MP2" or "MP1" when the bytes start with kMpegChainFrames frames of
// one version, layer and rate, each where the previous frame's length ends.
std::optional<std::string> MpegAudioChain(const Head& head);

// The length of the frame whose header stands at `at` (the header
// included), when one does and its bitrate gives a length.
std::optional<size_t> MpegFrameLength(const Head& head, size_t at);

// The length of the ID3v2 tag the bytes start with (its header and footer
// included), when the tag's header is sane.
std::optional<size_t> Id3v2Length(const Head& head);

}  // namespace recording
