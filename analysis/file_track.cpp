/*
 * Turns a pass 1 run into a FileTrack that owns its data. Two AnalyseTrack overloads differ only
 * in how pass 1 is run and threaded; both hand its frame count to TrackOfPass1, which reads the
 * tracks from the shared buffers. Those buffers must not be used for another input until the track
 * has been built.
 */
#include "analysis/file_track.h"

#include "analysis/passes.h"
#include "kit/arith.h"

namespace analysis {

namespace {

// The track of the frame_count frames pass 1 has just left in `buffers`.
template <class A>
FileTrack TrackOfPass1(uint16_t frame_count, analysis::AnalysisBuffers& buffers,
                       const analysis::Threshold& threshold) {
  // This copy has to come before FileStatistics, which gets the same tremor_track. It keeps pass
  // 1's own values for tremor_index.
  const std::vector<uint16_t> before_gate(buffers.tremor_track, buffers.tremor_track + frame_count);
  const uint16_t mean_level = analysis::MeanLevel(frame_count, buffers.level_track);

  FileTrack track;
  track.threshold = threshold;
  track.stats =
      analysis::FileStatistics<A>(frame_count, buffers.tremor_track, buffers.level_track, threshold);
  // One entry per analysed frame; a count of 0 leaves the list empty and skips the loop.
  track.frames.resize(frame_count);
  for (uint16_t i = 0; i < frame_count; ++i) {
    TrackFrame& frame = track.frames[i];
    frame.tremor_index = before_gate[i];
    frame.level = buffers.level_track[i];
    // A level equal to the mean is kept: with a mean of 20, level 20 stays and 19 does not.
    frame.kept = frame.level >= mean_level;
    // Read from the buffer as it stands after the statistics, not from before_gate, so a frame's
    // marked flag need not follow from the tremor_index stored beside it.
    frame.marked = buffers.tremor_track[i] >= track.stats.threshold_index;
  }
  return track;
}

}  // namespace

template <class A>
FileTrack AnalyseTrack(platform::RawFile& in, analysis::AnalysisBuffers& buffers,
                       const analysis::Threshold& threshold, analysis::Pass1Threads threads) {
  // Pass 1 runs as an argument, so it has finished filling the buffers before TrackOfPass1 starts
  // reading them through its reference.
  return TrackOfPass1<A>(analysis::RunPass1<A>(in, buffers, analysis::PassHooks{}, threads), buffers,
                         threshold);
}

template <class A>
FileTrack AnalyseTrack(platform::RawFile& in, analysis::AnalysisBuffers& buffers,
                       const analysis::Threshold& threshold, unsigned threads) {
  // The type of the last argument picks the overload: an unsigned thread count leads here, a
  // Pass1Threads value to the one above.
  return TrackOfPass1<A>(analysis::RunPass1OnThreads<A>(in, buffers, analysis::PassHooks{}, threads),
                         buffers, threshold);
}

// Each overload is instantiated for both arithmetics, because the template bodies are visible only
// in this .cpp.
template FileTrack AnalyseTrack<kit::HardArith>(platform::RawFile&, analysis::AnalysisBuffers&,
                                                const analysis::Threshold&, unsigned);
template FileTrack AnalyseTrack<kit::SoftArith>(platform::RawFile&, analysis::AnalysisBuffers&,
                                                const analysis::Threshold&, unsigned);
template FileTrack AnalyseTrack<kit::HardArith>(platform::RawFile&, analysis::AnalysisBuffers&,
                                                const analysis::Threshold&, analysis::Pass1Threads);
template FileTrack AnalyseTrack<kit::SoftArith>(platform::RawFile&, analysis::AnalysisBuffers&,
                                                const analysis::Threshold&, analysis::Pass1Threads);

}  // namespace analysis
