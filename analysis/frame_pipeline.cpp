#include "analysis/frame_pipeline.h"

#include <algorithm>

#include "analysis/frame_reader.h"
#include "analysis/pass1_loop.h"
#include "kit/arith.h"
#include "platform/open_files.h"

namespace analysis {

namespace {
// Frames in flight per thread: enough to keep every thread busy while the
// caller's thread reads, shows progress, polls and writes the copies.
constexpr unsigned kDepthPerThread = 8;
// Inputs with frames in flight, each holding a handle open: a corpus of tiny
// files must not take the descriptors the batch's own opens need, also
// under a low limit of open files.
uint64_t InputsAhead() { return std::min<uint64_t>(64, platform::OpenFilesAllowed() / 4); }
// The caller's thread does the batch's reading, writing and console on its
// own: a wake-up per frame it hands on cost it a fifth of its time on a
// corpus of short recordings, one per four frames far less.
constexpr unsigned kWakeBatch = 4;
}  // namespace

template <class A>
FramePipeline<A>::FramePipeline(const FrameEngine<A>& engine, unsigned workers)
    : engine_(engine),
      inputs_ahead_(InputsAhead()),
      windowed_(workers + 1, std::vector<kit::Real6>(kFrameSamples)),
      pool_(kDepthPerThread * (workers + 1), workers, kit::PoolPolicy{true, kWakeBatch},
            [this](FrameJob& job, unsigned thread) {
              job.read = FrameFeed::ReadFrame(*job.file, job.tag.frame, job.samples.data());
              if (job.read) job.figures = engine_.Analyse(job.samples.data(), windowed_[thread].data());
            }) {}

template <class A>
void FramePipeline<A>::LookAhead(std::vector<std::string> paths) {
  feed_.Expect(std::move(paths));
  WorkAhead();
}

template <class A>
uint16_t FramePipeline<A>::Run(platform::RawFile& in, const std::string& path,
                               AnalysisBuffers& buffers, const PassHooks& hooks) {
  return RunTurn(feed_.Turn(in, path), in, buffers, hooks);
}

template <class A>
uint16_t FramePipeline<A>::Run(platform::RawFile& in, AnalysisBuffers& buffers,
                               const PassHooks& hooks) {
  return RunTurn(feed_.Turn(in), in, buffers, hooks);
}

// Alone, the caller's thread gains nothing by reading ahead.
template <class A>
void FramePipeline<A>::WorkAhead() {
  if (pool_.Threads() == 1) return;
  FrameTag tag;
  SharedFile file;
  const auto inputs_in_flight = [this] {
    return submitted_.empty() ? 0 : submitted_.back().input - submitted_.front().input + 1;
  };
  while (pool_.HasRoom() && inputs_in_flight() < inputs_ahead_ && feed_.Next(tag, file)) {
    FrameJob& job = pool_.Vacant();
    job.tag = tag;
    job.file = std::move(file);
    pool_.Submit();
    submitted_.push_back(tag);
  }
}

template <class A>
FrameFigures FramePipeline<A>::AnalyseHere(const int16_t* raw_frame) {
  return engine_.Analyse(raw_frame, windowed_[0].data());
}

// The file closes once no job holds it.
template <class A>
void FramePipeline<A>::ReleaseOldest(FrameJob& job) {
  job.file.reset();
  pool_.ReleaseOldest();
  submitted_.pop_front();
}

template <class A>
FrameFigures FramePipeline<A>::FiguresOf(const FrameTag& tag, const int16_t* raw_frame) {
  // Frames of inputs passed over, or beyond the end an input has now.
  while (!submitted_.empty() && submitted_.front() < tag) ReleaseOldest(pool_.AwaitOldest());
  WorkAhead();
  if (submitted_.empty() || !(submitted_.front() == tag)) return AnalyseHere(raw_frame);
  FrameJob& job = pool_.AwaitOldest();
  const bool same_samples = job.read && std::equal(job.samples.begin(), job.samples.end(), raw_frame);
  const FrameFigures figures = same_samples ? job.figures : AnalyseHere(raw_frame);
  ReleaseOldest(job);
  WorkAhead();
  return figures;
}

template <class A>
uint16_t FramePipeline<A>::RunTurn(uint64_t input, platform::RawFile& in, AnalysisBuffers& buffers,
                                   const PassHooks& hooks) {
  const auto read_first = [](platform::RawFile& file, AnalysisBuffers& b) {
    return ReadFirstSamples(file, b.raw_frame);
  };
  const auto read_next = [](platform::RawFile& file, AnalysisBuffers& b) {
    return ReadNextSamples(file, b.raw_frame);
  };
  return Pass1Loop(in, buffers, hooks, read_first, read_next,
                   [&](uint16_t frame) { return FiguresOf(FrameTag{input, frame}, buffers.raw_frame); });
}

template <class A>
FramePipeline<A>& SharedFramePipeline() {
  // Never destroyed: its threads may still be at work ahead when the process
  // ends, also from an ESC abort or a run-time error.
  static FramePipeline<A>* const pipeline = new FramePipeline<A>(SharedFrameEngine<A>(), kit::PoolWorkers());
  return *pipeline;
}

template class FramePipeline<kit::HardArith>;
template class FramePipeline<kit::SoftArith>;
template FramePipeline<kit::HardArith>& SharedFramePipeline<kit::HardArith>();
template FramePipeline<kit::SoftArith>& SharedFramePipeline<kit::SoftArith>();

}  // namespace analysis
