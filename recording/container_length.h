#pragma once
// What a recording's container says of its own length, read apart from the
// decoder: a decoder stops quietly where the bytes stop, so a file cut
// short is told only by comparing what it delivered with what the file
// promised. RIFF/WAVE, RF64, W64 and AIFF declare their frames; an Ogg
// stream ends with a page that says so; an MPEG audio frame declares its
// own length.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace recording {

enum class Container { kRiff, kW64, kAiff, kOgg, kMpeg, kOther };

// Up to `count` bytes at `offset` into `buffer`: how many came (fewer only
// at the end of the file).
using ReadBytesAt = std::function<size_t(uint64_t offset, uint8_t* buffer, size_t count)>;

// The frames the header of a RIFF/WAVE, RF64, W64 or AIFF file declares;
// nothing for other containers and for a WAVE header written before its
// length was known (a data size of 0 or 0xFFFFFFFF).
std::optional<uint64_t> DeclaredFrames(Container container, const ReadBytesAt& read, uint64_t size);

// For an Ogg or MPEG stream that ends early, where it ends, in the format's
// own words: "before the page that ends its Ogg stream", "inside an MPEG
// audio frame"; nothing when the stream ends whole.
std::optional<std::string> StreamCutShort(Container container, const ReadBytesAt& read, uint64_t size);

}  // namespace recording
