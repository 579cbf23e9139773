#pragma once
// Recording formats that announce themselves: fixed bytes at the start and
// header fields that agree with them. Only signatures that raw 16-bit
// samples cannot plausibly carry count: several fixed bytes, most of them
// ASCII, and fields in their sane ranges.

#include <optional>
#include <string>

#include "recording/byte_fields.h"

namespace recording {

// The format's short name ("FLAC", "Ogg Vorbis", "AIFF-C", "CAF", ...) when
// the bytes start with its signature.
std::optional<std::string> SignedFormat(const Head& head);

}  // namespace recording
