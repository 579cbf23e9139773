#include "analysis/frame_pipeline.h"

#include <algorithm>
#include <cstring>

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
// Inputs with frames in flight, each holding a handle open, and a short one
// its copy made ahead too: a corpus of tiny files must not take the
// descriptors the batch's own opens need, also under a low limit of open
// files.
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
      windowed_(workers + 1),
      pool_(Capacity(workers), workers, kit::PoolPolicy{true, kWakeBatch},
            [this](FrameJob& job, unsigned thread) { Analyse(job, thread); },
            [](FrameJob& to, const FrameJob& from) {
              to.tag = from.tag;
              to.frames = from.frames;
              to.whole = from.whole;
              to.copy_to = from.copy_to;
              to.threshold = from.threshold;
              to.file = from.file;
              to.path = from.path;
            }) {}

template <class A>
void FramePipeline<A>::Analyse(FrameJob& job, unsigned thread) {
  size_t delivered = 0;
  platform::RawFile opened_here;
  if (!job.file) opened_here.OpenRead(job.path);
  const platform::RawFile& file = job.file ? *job.file : opened_here;
  job.samples.resize(kJobSamples);
  if (!job.whole) {
    job.frames_read = FrameFeed::ReadFrames(file, job.tag.frame, job.frames, job.samples.data());
  } else if (file.ReadAtShared(0, job.samples.data(), kJobSamples * sizeof(int16_t), delivered)) {
    job.frames_read = FrameFeed::FramesDelivered(0, job.frames, delivered, job.samples.data());
  } else {
    job.frames_read = 0;
  }
  for (uint16_t first = 0; first < job.frames_read; first += kGroupFrames) {
    const size_t frames = std::min<size_t>(kGroupFrames, job.frames_read - first);
    const int16_t* samples[kGroupFrames];
    for (size_t f = 0; f < frames; ++f) samples[f] = job.samples.data() + (first + f) * kBlockSamples;
    engine_.AnalyseGroup(samples, frames, Windowed(thread), job.figures + first);
  }
  if (job.whole && !job.copy_to.empty()) MakeCopy(job, delivered);
}

// Only from the whole input as it is now: read short of the room, and with
// the frames its size gives.
template <class A>
void FramePipeline<A>::MakeCopy(FrameJob& job, size_t delivered) {
  if (job.frames_read == 0 || delivered >= kJobSamples * sizeof(int16_t) ||
      job.frames_read != FramesWithoutCap(delivered)) {
    return;
  }
  job.copy = ReadyCopy::Make<A>(reinterpret_cast<const char*>(job.samples.data()), delivered, job.figures,
                                job.frames_read, job.copy_to, job.threshold);
}

template <class A>
void FramePipeline<A>::LookAhead(std::vector<std::string> paths, std::vector<uint64_t> sizes,
                                 std::vector<std::string> copies_to, const Threshold& threshold) {
  copies_from_ = feed_.Expect(std::move(paths), std::move(sizes));
  // The caller's thread alone would only make them sooner than its pass 2.
  copies_to_ = pool_.Threads() > 1 ? std::move(copies_to) : std::vector<std::string>();
  threshold_ = threshold;
  WorkAhead();
}

template <class A>
std::unique_ptr<ReadyCopy> FramePipeline<A>::TakeReadyCopy() {
  if (!ready_ || ready_input_ != turn_) return nullptr;
  return std::move(ready_);
}

template <class A>
uint16_t FramePipeline<A>::Run(platform::RawFile& in, const std::string& path, AnalysisBuffers& buffers,
                               const PassHooks& hooks, const WholeRead* whole) {
  const uint64_t input = feed_.Turn(in, path);
  if (!whole) return RunTurn(input, in, buffers, hooks);
  turn_ = input;
  return RunWholeTurn(input, *whole, buffers, hooks);
}

template <class A>
uint16_t FramePipeline<A>::Run(platform::RawFile& in, AnalysisBuffers& buffers,
                               const PassHooks& hooks) {
  return RunTurn(feed_.Turn(in), in, buffers, hooks);
}

template <class A>
void FramePipeline<A>::WorkAhead() {
  FramesAhead next;
  const auto inputs_in_flight = [this] {
    return submitted_.empty() ? 0 : submitted_.back().first.input - submitted_.front().first.input + 1;
  };
  while (pool_.HasRoom() && inputs_in_flight() < inputs_ahead_ && feed_.Next(kGroupFrames, kWholeInputFrames, next)) {
    FrameJob& job = pool_.Vacant();
    job.tag = next.tag;
    job.frames = next.frames;
    job.whole = next.whole;
    const uint64_t copy = next.tag.input - copies_from_;
    job.copy_to =
        next.whole && next.tag.input >= copies_from_ && copy < copies_to_.size() ? copies_to_[copy] : "";
    job.threshold = threshold_;
    job.file = std::move(next.file);
    job.path = std::move(next.path);
    pool_.Submit();
    submitted_.push_back(Span{next.tag, next.frames, next.whole});
  }
}

template <class A>
FrameFigures FramePipeline<A>::AnalyseHere(const int16_t* raw_frame) {
  return engine_.Analyse(raw_frame, Windowed(0));
}

template <class A>
kit::Real6* FramePipeline<A>::Windowed(unsigned thread) {
  std::vector<kit::Real6>& scratch = windowed_[thread];
  scratch.resize(kGroupFrames * kFrameSamples);
  return scratch.data();
}

// While a worker is at a short input's job, the caller's thread waits for it
// rather than take on a later one: the batch's own work on each short input
// (its reads, polls, console, copy and log) is what the workers wait for
// then, and a whole input's job takes many times that.
template <class A>
typename FramePipeline<A>::FrameJob& FramePipeline<A>::AwaitOldest() {
  return pool_.AwaitOldest(!submitted_.front().whole);
}

// The file closes once no job holds it; a copy not taken is dropped.
template <class A>
void FramePipeline<A>::ReleaseOldest(FrameJob& job) {
  job.file.reset();
  job.copy.reset();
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
  while (!submitted_.empty() && submitted_.front().Last() < tag) ReleaseOldest(AwaitOldest());
  WorkAhead();
  if (submitted_.empty() || !submitted_.front().Holds(tag)) return AnalyseHere(raw_frame);
  FrameJob& job = AwaitOldest();
  const uint16_t f = tag.frame - job.tag.frame;
  const FrameFigures figures = SameSamples(job, f, raw_frame) ? job.figures[f] : AnalyseHere(raw_frame);
  if (tag == submitted_.front().Last()) {
    if (job.copy) {
      ready_ = std::move(job.copy);
      ready_input_ = tag.input;
    }
    ReleaseOldest(job);
    WorkAhead();
  }
  return figures;
}

// A short input read whole: each frame is taken where it lies in those
// bytes, the frames that one block at a time would give, with no byte moved.
template <class A>
uint16_t FramePipeline<A>::RunWholeTurn(uint64_t input, const WholeRead& whole, AnalysisBuffers& buffers,
                                        const PassHooks& hooks) {
  // The first frame of an input shorter than a frame is padded, as its read pads it.
  const int16_t* first = whole.Samples();
  if (whole.Delivered() < kFrameBytes) {
    std::memcpy(buffers.raw_frame, whole.Samples(), whole.Delivered());
    std::memset(reinterpret_cast<char*>(buffers.raw_frame) + whole.Delivered(), 0, kFrameBytes - whole.Delivered());
    first = buffers.raw_frame;
  }
  const uint16_t frames = uint16_t(FramesWithoutCap(whole.Delivered()));
  uint16_t frame = 0;
  const auto read_first = [](platform::RawFile&, AnalysisBuffers&) { return kFrameBytes; };
  const auto read_next = [&](platform::RawFile&, AnalysisBuffers&) { return ++frame < frames ? kBlockBytes : 0; };
  platform::RawFile none;
  return Pass1Loop(none, buffers, hooks, read_first, read_next, [&](uint16_t f) {
    return FiguresOf(FrameTag{input, f}, f == 0 ? first : whole.Samples() + size_t(f) * kBlockSamples);
  });
}

template <class A>
uint16_t FramePipeline<A>::RunTurn(uint64_t input, platform::RawFile& in, AnalysisBuffers& buffers,
                                   const PassHooks& hooks) {
  turn_ = input;
  const auto read_first = [this](platform::RawFile& file, AnalysisBuffers&) { return sliding_.ReadFirst(file); };
  const auto read_next = [this](platform::RawFile& file, AnalysisBuffers&) { return sliding_.ReadNext(file); };
  return Pass1Loop(in, buffers, hooks, read_first, read_next,
                   [&](uint16_t frame) { return FiguresOf(FrameTag{input, frame}, sliding_.Frame()); });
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
