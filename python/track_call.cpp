/*
 * Runs one analysis call from its text arguments to its result. ParseCallSettings validates the
 * arguments first; TrackSource and MarkSource then allocate buffers for the call and pick the
 * template for the chosen arithmetic. Both templates take the source through RecordingInput before
 * opening it, so they analyse the same bytes. Nothing here uses Python, which lets callers run it
 * without the interpreter's lock.
 */
#include "python/track_call.h"

#include <algorithm>
#include <stdexcept>

#include "analysis/buffers.h"
#include "analysis/passes.h"
#include "analysis/threshold_text.h"
#include "kit/arith.h"
#include "platform/processors.h"
#include "python/file_failure.h"
#include "recording/recording_input.h"
#include "tables/summary.h"
#include "tables/track_notices.h"

namespace vsa_python {
namespace {

// The seven buffers of one call.
class CallBuffers {
 public:
  // Ties the buffers to a scope, so they are released when an analysis throws as well.
  CallBuffers() { analysis::AllocateBuffers(buffers_); }
  ~CallBuffers() { analysis::ReleaseBuffers(buffers_); }
  CallBuffers(const CallBuffers&) = delete;
  CallBuffers& operator=(const CallBuffers&) = delete;
  analysis::AnalysisBuffers& get() { return buffers_; }

 private:
  analysis::AnalysisBuffers buffers_;
};

// As the track tool analyses a FILE, its row and notices included.
template <class A>
TrackResult TrackWith(const Source& source, const CallSettings& settings, CallBuffers& buffers) {
  recording::RecordingInput input;
  source.TakeInto(input);
  platform::RawFile in;
  if (!input.Open(in)) ThrowFileFailure(in, source.Name());
  uint64_t bytes = 0;
  if (!in.Size(bytes)) ThrowFileFailure(in, source.Name());
  TrackResult result;
  result.track = analysis::AnalyseTrack<A>(in, buffers.get(), settings.threshold, settings.threads);
  // The analysis returns a track even if reading broke off, so the file is asked before the result
  // is used.
  if (in.Failed()) ThrowFileFailure(in, source.Name());
  const analysis::FileTrack& track = result.track;
  // The sample count is a whole division: an incomplete sample at the end is not counted.
  result.row = {source.Name(), settings.arithmetic, tables::CountFrames(track), track.stats,
                bytes / analysis::kBytesPerSample,
                tables::JoinedNotices(tables::TrackNotices(input.notices(), track, bytes))};
  return result;
}

// Pass 1 into the buffers, then pass 2 from the first byte again, of the
// recording as the track takes it: a copy whose marks are the track's.
template <class A>
void MarkWith(const Source& source, const CallSettings& settings, platform::RawFile& copy,
              CallBuffers& buffers) {
  analysis::AnalysisBuffers& b = buffers.get();
  recording::RecordingInput input;
  source.TakeInto(input);
  platform::RawFile in;
  if (!input.Open(in)) ThrowFileFailure(in, source.Name());
  const uint16_t frame_count = analysis::RunPass1OnThreads<A>(in, b, {}, settings.threads);
  // Must come before the statistics, which would otherwise rest on a partly read recording.
  if (in.Failed()) ThrowFileFailure(in, source.Name());
  // Pass 2 needs the threshold index chosen here from the tracks that pass 1 left in the buffers,
  // so both passes share one set of buffers.
  const analysis::FileStats stats =
      analysis::FileStatistics<A>(frame_count, b.tremor_track, b.level_track, settings.threshold);
  if (!input.Open(in)) ThrowFileFailure(in, source.Name());
  // Starts as an empty file in memory, which pass 2 writes.
  if (!copy.OpenInMemory(nullptr, 0)) ThrowFileFailure(copy, "");
  if (!analysis::RunPass2<A>(in, copy, b, frame_count, stats.threshold_index, {})) {
    // A failed pass may be due to either file. The input is asked first, as it can name the
    // caller's path; the copy has none.
    if (in.Failed()) ThrowFileFailure(in, source.Name());
    ThrowFileFailure(copy, "");
  }
}

}  // namespace

CallSettings ParseCallSettings(const std::string& threshold, const std::string& arithmetic,
                               long long workers) {
  CallSettings settings;
  const analysis::ThresholdVerdict verdict = analysis::ParseThreshold(threshold, settings.threshold);
  if (verdict != analysis::ThresholdVerdict::kAccepted)
    throw std::invalid_argument(analysis::ThresholdProblem(threshold, verdict));
  std::string problem;
  if (!tables::ParseTrackArithmetic(arithmetic, settings.arithmetic, problem)) throw std::invalid_argument(problem);
  if (workers < 1) throw std::invalid_argument("workers must be at least 1, not " + std::to_string(workers));
  // Limits the threads to the usable processors: 64 workers on 8 processors give 8 threads. The
  // outer max keeps at least one if the processor count is 0, and comparing as long long avoids
  // cutting a huge request short before it is limited.
  settings.threads = static_cast<unsigned>(
      std::min<long long>(workers, std::max(1u, platform::UsableProcessors())));
  return settings;
}

TrackResult TrackSource(const Source& source, const CallSettings& settings) {
  // Buffers made per call let several Python threads analyse at the same time without sharing
  // them.
  CallBuffers buffers;
  return settings.arithmetic == tables::TrackArithmetic::kSoftware
             ? TrackWith<kit::SoftArith>(source, settings, buffers)
             : TrackWith<kit::HardArith>(source, settings, buffers);
}

void MarkSource(const Source& source, const CallSettings& settings, platform::RawFile& copy) {
  CallBuffers buffers;
  // The arithmetic is a template argument, so it is chosen once here and not inside the passes.
  if (settings.arithmetic == tables::TrackArithmetic::kSoftware)
    MarkWith<kit::SoftArith>(source, settings, copy, buffers);
  else
    MarkWith<kit::HardArith>(source, settings, copy, buffers);
}

}  // namespace vsa_python
