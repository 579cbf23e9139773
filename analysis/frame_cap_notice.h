#pragma once
// The analysis takes at most kMaxFrames frames; the rest of a longer file is
// neither analysed nor marked (its copy still holds every byte). Such a file
// earns one line saying how much was analysed.

#include <cstdint>
#include <optional>
#include <string>

namespace analysis {

// "Note: only the first 99 min 5 s of 120 min 0 s are analysed (the analysis
// takes at most 32000 frames)." for a file of `file_bytes` bytes holding more
// frames than that; nothing for any other.
std::optional<std::string> FrameCapNotice(uint64_t file_bytes);

}  // namespace analysis
