/*
 * Runs pass 1 on an open input and gathers a per-frame track from the shared buffers, together
 * with the file's statistics. The results are copied into the returned FileTrack, so the buffers
 * can be used again afterwards.
 */
#include "analyser/track_analysis.h"

#include "analyser/passes.h"
#include "kit/arith.h"

namespace analyser {

template <class A>
FileTrack AnalyseTrack(platform::RawFile& in, AnalysisBuffers& buffers,
                       const Threshold& threshold) {
  const uint16_t frame_count = RunPass1<A>(in, buffers, PassHooks{});
  // Copied before FileStatistics is handed the same tremor_track: tremor_index reports these
  // values, while marked is decided from what the buffer holds afterwards.
  const std::vector<uint16_t> before_gate(buffers.tremor_track, buffers.tremor_track + frame_count);
  const uint16_t mean_level = MeanLevel(frame_count, buffers.level_track);

  FileTrack track;
  track.threshold = threshold;
  track.stats =
      FileStatistics<A>(frame_count, buffers.tremor_track, buffers.level_track, threshold);
  track.frames.resize(frame_count);
  for (uint16_t i = 0; i < frame_count; ++i) {
    TrackFrame& frame = track.frames[i];
    frame.tremor_index = before_gate[i];
    frame.level = buffers.level_track[i];
    frame.kept = frame.level >= mean_level;
    // The threshold itself counts as marked: at threshold_index 12, a value of 12 is marked and 11
    // is not.
    frame.marked = buffers.tremor_track[i] >= track.stats.threshold_index;
  }
  return track;
}

template FileTrack AnalyseTrack<kit::HardArith>(platform::RawFile&, AnalysisBuffers&,
                                                const Threshold&);
template FileTrack AnalyseTrack<kit::SoftArith>(platform::RawFile&, AnalysisBuffers&,
                                                const Threshold&);

}  // namespace analyser
