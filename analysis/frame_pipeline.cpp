#include "analysis/frame_pipeline.h"

#include <algorithm>

#include "analysis/frame_reader.h"
#include "analysis/pass1_loop.h"
#include "kit/arith.h"
#include "platform/open_files.h"

namespace analysis {

namespace {
// Jobs in flight per thread: enough to keep every thread busy while the
// caller's thread reads, shows progress, polls and writes the copies. The
// caller's thread alone reads one group ahead, to analyse it in one go.
constexpr unsigned kJobsPerThread = 3;
unsigned Capacity(unsigned workers) { return workers == 0 ? 1 : kJobsPerThread * (workers + 1); }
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
      windowed_(workers + 1, std::vector<kit::Real6>(kGroupFrames * kFrameSamples)),
      pool_(Capacity(workers), workers, kit::PoolPolicy{true, kWakeBatch},
            [this](FrameJob& job, unsigned thread) { Analyse(job, thread); },
            [](FrameJob& to, const FrameJob& from) {
              to.tag = from.tag;
              to.frames = from.frames;
              to.file = from.file;
            }) {}

template <class A>
void FramePipeline<A>::Analyse(FrameJob& job, unsigned thread) {
  job.frames_read = FrameFeed::ReadFrames(*job.file, job.tag.frame, job.frames, job.samples.data());
  if (job.frames_read == 0) return;
  const int16_t* samples[kGroupFrames];
  for (uint16_t f = 0; f < job.frames_read; ++f) samples[f] = job.samples.data() + f * kBlockSamples;
  engine_.AnalyseGroup(samples, job.frames_read, windowed_[thread].data(), job.figures);
}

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

template <class A>
void FramePipeline<A>::WorkAhead() {
  Span span;
  SharedFile file;
  const auto inputs_in_flight = [this] {
    return submitted_.empty() ? 0 : submitted_.back().first.input - submitted_.front().first.input + 1;
  };
  while (pool_.HasRoom() && inputs_in_flight() < inputs_ahead_ &&
         feed_.Next(kGroupFrames, span.first, span.frames, file)) {
    FrameJob& job = pool_.Vacant();
    job.tag = span.first;
    job.frames = span.frames;
    job.file = std::move(file);
    pool_.Submit();
    submitted_.push_back(span);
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

// The frames of a job overlap in its samples as they do in the caller's
// frame, which moves on by one block at a time: where the frame before, of
// the same job, was the same, the frame's last block tells.
template <class A>
bool FramePipeline<A>::SameSamples(const FrameJob& job, uint16_t f, const int16_t* raw_frame) {
  if (f >= job.frames_read) return false;
  const FrameTag tag{job.tag.input, uint16_t(job.tag.frame + f)};
  const size_t from = f > 0 && same_before_ == FrameTag{tag.input, uint16_t(tag.frame - 1)}
                          ? kFrameSamples - kBlockSamples
                          : 0;
  const int16_t* samples = job.samples.data() + f * kBlockSamples;
  if (!std::equal(samples + from, samples + kFrameSamples, raw_frame + from)) return false;
  same_before_ = tag;
  return true;
}

template <class A>
FrameFigures FramePipeline<A>::FiguresOf(const FrameTag& tag, const int16_t* raw_frame) {
  // Frames of inputs passed over, or beyond the end an input has now.
  while (!submitted_.empty() && submitted_.front().Last() < tag) ReleaseOldest(pool_.AwaitOldest());
  WorkAhead();
  if (submitted_.empty() || !submitted_.front().Holds(tag)) return AnalyseHere(raw_frame);
  FrameJob& job = pool_.AwaitOldest();
  const uint16_t f = tag.frame - job.tag.frame;
  const FrameFigures figures = SameSamples(job, f, raw_frame) ? job.figures[f] : AnalyseHere(raw_frame);
  if (tag == submitted_.front().Last()) {
    ReleaseOldest(job);
    WorkAhead();
  }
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
