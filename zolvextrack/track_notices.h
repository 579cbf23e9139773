#pragma once
// What a recording's figures are to be read with: its input's notices (a
// conversion, a file read as samples that holds something else), and a
// recording whose every frame is silent. They go into the summary line, the
// tables' notice field and the JSON, joined by "; ".

#include <cstdint>
#include <string>
#include <vector>

#include "zolvextrack/file_track.h"

namespace zolvextrack {

extern const char kSilentNotice[];

std::vector<std::string> TrackNotices(const std::vector<std::string>& input_notices, const FileTrack& track);

// "a; b"; empty for none.
std::string JoinedNotices(const std::vector<std::string>& notices);

}  // namespace zolvextrack
