/*
 * Offers the two passes over an input, each in a fast form and a plain reference form. Pass 1
 * fills the tremor and level tracks, through the shared pipeline, a pipeline of its own, or the
 * calling thread alone. Pass 2 reads the input again from its start and uses the tremor track and
 * a threshold to decide which blocks get a marker. The look-ahead calls and the turns must use the
 * same arithmetic, since each arithmetic has its own shared pipeline holding the inputs to come
 * and the ready copy.
 */
#include "analysis/passes.h"

#include <vector>

#include "analysis/chunked_copy.h"
#include "analysis/frame_engine.h"
#include "analysis/frame_pipeline.h"
#include "analysis/frame_reader.h"
#include "analysis/level_statistics.h"
#include "analysis/marked_copy.h"
#include "analysis/pass1_loop.h"
#include "analysis/reference.h"
#include "analysis/tremor.h"
#include "kit/arith.h"
#include "kit/runtime_error.h"

namespace analysis {

namespace {
void AfterStep(const PassHooks& hooks) {
  if (hooks.after_step) hooks.after_step();
}
}  // namespace

template <class A>
uint16_t RunPass1(platform::RawFile& in, AnalysisBuffers& buffers, const PassHooks& hooks) {
  // Without a path the pipeline has only `in` to read from.
  return SharedFramePipeline<A>().Run(in, buffers, hooks);
}

// The engine's analysis of each frame as it is read, in a scratch of the
// calling thread's own.
template <class A>
uint16_t RunPass1OnCaller(platform::RawFile& in, AnalysisBuffers& buffers, const PassHooks& hooks) {
  // The scratch outlives the call, so later inputs on this thread reuse it without a new
  // allocation. Each arithmetic has its own.
  thread_local std::vector<kit::Real6> windowed(kFrameSamples);
  const FrameEngine<A>& engine = SharedFrameEngine<A>();
  const auto read_first = [](platform::RawFile& file, AnalysisBuffers& b) {
    return ReadFirstSamples(file, b.raw_frame);
  };
  const auto read_next = [](platform::RawFile& file, AnalysisBuffers& b) {
    return ReadNextSamples(file, b.raw_frame);
  };
  // The frame number is ignored: Pass1Loop asks for the figures before it reads the next block, so
  // raw_frame still holds the frame in question.
  return Pass1Loop(in, buffers, hooks, read_first, read_next,
                   [&](uint16_t) { return engine.Analyse(buffers.raw_frame, windowed.data()); });
}

template <class A>
uint16_t RunPass1(platform::RawFile& in, AnalysisBuffers& buffers, const PassHooks& hooks,
                  Pass1Threads threads) {
  return threads == Pass1Threads::kCallerOnly ? RunPass1OnCaller<A>(in, buffers, hooks)
                                              : RunPass1<A>(in, buffers, hooks);
}

template <class A>
uint16_t RunPass1OnThreads(platform::RawFile& in, AnalysisBuffers& buffers, const PassHooks& hooks,
                           unsigned threads) {
  // `threads` includes the caller, so 4 means 3 workers. Zero must be caught here too, as threads
  // - 1 would wrap around to a huge count.
  if (threads <= 1) return RunPass1OnCaller<A>(in, buffers, hooks);
  // This pipeline lives only for the call and shares no look-ahead state with the shared one.
  FramePipeline<A> pipeline(SharedFrameEngine<A>(), threads - 1);
  return pipeline.Run(in, buffers, hooks);
}

template <class A>
uint16_t RunPass1AtTurn(platform::RawFile& in, const std::string& path, AnalysisBuffers& buffers,
                        const PassHooks& hooks, const WholeRead* whole) {
  // `path` lets the pipeline recognise an input announced through LookAhead and use the work done
  // ahead for it.
  return SharedFramePipeline<A>().Run(in, path, buffers, hooks, whole);
}

template <class A>
void LookAhead(std::vector<std::string> paths, std::vector<uint64_t> sizes, std::vector<std::string> copies_to,
               const Threshold& threshold) {
  SharedFramePipeline<A>().LookAhead(std::move(paths), std::move(sizes), std::move(copies_to), threshold);
}

template <class A>
std::unique_ptr<ReadyCopy> TakeReadyCopy() {
  // To be called after the input's own turn and before the next one, since the pipeline answers
  // for its last turn.
  return SharedFramePipeline<A>().TakeReadyCopy();
}

template <class A>
void WorkAhead() {
  SharedFramePipeline<A>().WorkAhead();
}

template <class A>
uint16_t RunPass1Reference(platform::RawFile& in, AnalysisBuffers& buffers, const PassHooks& hooks) {
  // Works from the windowed halves rather than raw_frame, so the window tables in the buffers must
  // be filled before this pass starts.
  const auto figures_of = [&](uint16_t) {
    FrameFigures figures;
    figures.tremor_index = EstimateTremor<A>(buffers.front_half, buffers.back_half);
    figures.level = FrameLevel<A>(buffers.front_half, buffers.back_half);
    return figures;
  };
  // These readers window as they read. The final short read leaves the halves unwindowed, which
  // does no harm because the loop ends there.
  return Pass1Loop(in, buffers, hooks, ReadFirstFrame<A>, ReadNextFrame<A>, figures_of);
}

template <class A>
bool RunPass2(platform::RawFile& in, platform::RawFile& out, AnalysisBuffers& buffers,
              uint16_t frame_count, uint16_t threshold_index, const PassHooks& hooks) {
  // Keeps the reads of tremor_track within its entries.
  VSA_RANGE_CHECK(frame_count <= kTrackEntries);
  // in.Failed() is asked after the copying, so that an input that broke off is not taken for one
  // that ended.
  return CopyInChunks<A>(in, out, buffers.tremor_track, frame_count, threshold_index,
                         [&] { AfterStep(hooks); }) &&
         !in.Failed();
}

template <class A>
bool RunPass2Reference(platform::RawFile& in, platform::RawFile& out, AnalysisBuffers& buffers,
                       uint16_t frame_count, uint16_t threshold_index, const PassHooks& hooks) {
  VSA_RANGE_CHECK(frame_count <= kTrackEntries);
  int16_t* raw_frame = buffers.raw_frame;
  // The head passes through unmarked; block i after it belongs to frame i of the track.
  if (!WriteHead(out, raw_frame, ReadHead(in, raw_frame))) return false;
  for (uint16_t i = 0; i < frame_count; ++i) {
    const size_t last_read = ReadBlock(in, raw_frame);
    const uint16_t index = buffers.tremor_track[i];
    // The threshold itself is included: with 12, a frame at 12 is marked and one at 11 is not.
    // Quiet frames, gated to 0 by FileStatistics, stay unmarked for a threshold above 0.
    if (index >= threshold_index) MixMarkerTone<A>(raw_frame, index);
    // Only last_read bytes go out, so a tone mixed past the end of a short block never reaches the
    // copy.
    if (!WriteBlock(out, raw_frame, last_read)) return false;
    AfterStep(hooks);
  }
  // The reads above return only counts, so this is where a failed input turns the result false.
  return CopyTail(in, out, raw_frame) && !in.Failed();
}

#define VSA_INSTANTIATE(A)                                                                    \
  template uint16_t RunPass1<A>(platform::RawFile&, AnalysisBuffers&, const PassHooks&);      \
  template uint16_t RunPass1<A>(platform::RawFile&, AnalysisBuffers&, const PassHooks&,         \
                                Pass1Threads);                                                \
  template uint16_t RunPass1OnThreads<A>(platform::RawFile&, AnalysisBuffers&, const PassHooks&, \
                                         unsigned);                                           \
  template uint16_t RunPass1AtTurn<A>(platform::RawFile&, const std::string&, AnalysisBuffers&, \
                                      const PassHooks&, const WholeRead*);                          \
  template void LookAhead<A>(std::vector<std::string>, std::vector<uint64_t>, std::vector<std::string>, \
                             const Threshold&);                                                        \
  template std::unique_ptr<ReadyCopy> TakeReadyCopy<A>();                                     \
  template void WorkAhead<A>();                                                               \
  template uint16_t RunPass1Reference<A>(platform::RawFile&, AnalysisBuffers&, const PassHooks&); \
  template bool RunPass2<A>(platform::RawFile&, platform::RawFile&, AnalysisBuffers&, uint16_t, \
                            uint16_t, const PassHooks&);                                      \
  template bool RunPass2Reference<A>(platform::RawFile&, platform::RawFile&, AnalysisBuffers&, \
                                     uint16_t, uint16_t, const PassHooks&);
// The templates are defined only in this source file, so a new one needs a line in the list above
// to be linked from elsewhere.
VSA_INSTANTIATE(kit::HardArith)
VSA_INSTANTIATE(kit::SoftArith)
#undef VSA_INSTANTIATE

}  // namespace analysis
