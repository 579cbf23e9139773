/*
 * Collects the remarks that belong with a track's figures, in a fixed order: those of the input,
 * then the frame cap, then silence; JoinedNotices makes one text of them.
 */
#include "tables/track_notices.h"

#include <algorithm>

#include "analysis/frame_cap_notice.h"

namespace tables {

const char kSilentNotice[] = "every frame is silent (level 0): the figures say nothing of a voice";

std::vector<std::string> TrackNotices(const std::vector<std::string>& input_notices,
                                      const analysis::FileTrack& track,
                                      uint64_t bytes) {
  std::vector<std::string> notices = input_notices;
  if (const auto capped = analysis::FrameCapNotice(bytes)) notices.push_back(*capped);
  // all_of also holds for an empty range, so a track without frames gets this notice too.
  const bool silent = std::all_of(track.frames.begin(), track.frames.end(),
                                  [](const analysis::TrackFrame& frame) { return frame.level == 0; });
  if (silent) notices.push_back(kSilentNotice);
  return notices;
}

std::string JoinedNotices(const std::vector<std::string>& notices) {
  std::string joined;
  // The separator goes in front of a notice once there is text before it, so none trails at the
  // end.
  for (const std::string& notice : notices) joined += (joined.empty() ? "" : "; ") + notice;
  return joined;
}

}  // namespace tables
