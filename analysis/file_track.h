#pragma once
// One file analysed as the analyser programs do it, with what they keep to
// themselves laid open frame by frame: the index before the level gate,
// whether the gate kept the frame, and whether pass 2 would mark it.

#include <cstdint>
#include <vector>

#include "analysis/buffers.h"
#include "analysis/level_statistics.h"
#include "analysis/passes.h"
#include "platform/raw_file.h"

namespace analysis {

struct TrackFrame {
  uint16_t tremor_index = 0;  // before the level gate
  uint16_t level = 0;
  bool kept = false;    // level at or above the file's mean level
  bool marked = false;  // gated TremorTrack entry at or above ThresholdIndex
};

struct FileTrack {
  std::vector<TrackFrame> frames;
  analysis::FileStats stats;
  analysis::Threshold threshold;  // as given; stats.threshold_index is this file's
};

// Frame i starts at sample 2048 i; its centre lies 8192 samples further on.
inline double FrameStartSeconds(size_t frame) {
  return static_cast<double>(frame * analysis::kBlockSamples) / analysis::kSampleRate;
}
inline double FrameCentreSeconds(size_t frame) {
  return static_cast<double>(frame * analysis::kBlockSamples + analysis::kHalfSamples) /
         analysis::kSampleRate;
}

// Pass 1 and the file statistics over `in`, from its current position (the
// start). A failed read ends the analysis like end of file; ask `in.Failed()`.
template <class A>
FileTrack AnalyseTrack(platform::RawFile& in, analysis::AnalysisBuffers& buffers,
                       const analysis::Threshold& threshold, analysis::Pass1Threads threads);
// The same with pass 1 on exactly `threads` threads (analysis::RunPass1OnThreads).
template <class A>
FileTrack AnalyseTrack(platform::RawFile& in, analysis::AnalysisBuffers& buffers,
                       const analysis::Threshold& threshold, unsigned threads);

}  // namespace analysis
