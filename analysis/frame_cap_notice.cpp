#include "analysis/frame_cap_notice.h"

#include "analysis/frame_geometry.h"

namespace analysis {
namespace {

// What is analysed runs to the end of the last analysed frame: its start
// plus a whole frame. The first of its seconds are counted whole only, the
// file's length to the nearest second, so the two never read alike.
constexpr uint64_t kAnalysedSamples = uint64_t(kMaxFrames - 1) * kBlockSamples + kFrameSamples;

std::string MinutesAndSeconds(uint64_t seconds) {
  return std::to_string(seconds / 60) + " min " + std::to_string(seconds % 60) + " s";
}

}  // namespace

std::optional<std::string> FrameCapNotice(uint64_t file_bytes) {
  if (FramesWithoutCap(file_bytes) <= kMaxFrames) return std::nullopt;
  const uint64_t samples = file_bytes / kBytesPerSample;
  return "Note: only the first " + MinutesAndSeconds(kAnalysedSamples / kSampleRate) + " of " +
         MinutesAndSeconds((2 * samples + kSampleRate) / (2 * kSampleRate)) +
         " are analysed (the analysis takes at most " + std::to_string(kMaxFrames) + " frames).";
}

}  // namespace analysis
