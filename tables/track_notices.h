#pragma once
// What a recording's figures are to be read with: its input's notices (a
// conversion, a file read as samples that holds something else), a
// recording longer than the analysis takes, and one whose every frame is
// silent. They go into the summary line, the
// tables' notice field and the JSON, joined by "; ".

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/file_track.h"

namespace tables {

extern const char kSilentNotice[];

// `bytes`: the length of what was analysed.
std::vector<std::string> TrackNotices(const std::vector<std::string>& input_notices,
                                      const analysis::FileTrack& track,
                                      uint64_t bytes);

// "a; b"; empty for none.
std::string JoinedNotices(const std::vector<std::string>& notices);

}  // namespace tables
