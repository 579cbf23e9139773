// Frames per second of pass 1 per core, for each arithmetic, over a
// voice-like recording of three minutes held in memory; and the cost of one
// marked block of pass 2.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "analysis/buffers.h"
#include "analysis/frame_reader.h"
#include "analysis/level_statistics.h"
#include "analysis/marked_copy.h"
#include "analysis/reference.h"
#include "analysis/tremor.h"
#include "kit/arith.h"
#include "tests/analysis/test_signal.h"

namespace analysis {
namespace {

const std::vector<int16_t>& Recording() {
  static const std::vector<int16_t> recording =
      Mix(3 * 60 * 11025,
          {{0.2, 6000}, {128, 6000}, {256, 3000}, {384, 1500}, {512, 700}, {9.8, 1000}, {11.1, 500, 1.0}},
          2500.0, 99);
  return recording;
}

// Each iteration analyses the next frame of the recording as pass 1 does:
// window, tremor estimate, level.
template <class A>
void Pass1Frames(benchmark::State& state) {
  const std::vector<int16_t>& recording = Recording();
  const size_t frames = (recording.size() - kFrameSamples) / kBlockSamples + 1;
  AnalysisBuffers buffers;
  AllocateBuffers(buffers);
  FillWindow<A>(buffers);
  size_t frame = 0;
  for (auto _ : state) {
    std::copy_n(recording.begin() + frame * kBlockSamples, kFrameSamples, buffers.raw_frame);
    WindowFrame<A>(buffers);
    benchmark::DoNotOptimize(EstimateTremor<A>(buffers.front_half, buffers.back_half));
    benchmark::DoNotOptimize(FrameLevel<A>(buffers.front_half, buffers.back_half));
    frame = (frame + 1) % frames;
  }
  ReleaseBuffers(buffers);
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("items = frames");
}
BENCHMARK_TEMPLATE(Pass1Frames, kit::HardArith)->Unit(benchmark::kMillisecond)->UseRealTime()->Threads(1)->Threads(4);
BENCHMARK_TEMPLATE(Pass1Frames, kit::SoftArith)->Unit(benchmark::kMillisecond)->UseRealTime()->Threads(1)->Threads(4);

template <class A>
void MarkedBlock(benchmark::State& state) {
  std::vector<int16_t> block(Recording().begin(), Recording().begin() + kBlockSamples);
  for (auto _ : state) {
    MixMarkerTone<A>(block.data(), 20);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_TEMPLATE(MarkedBlock, kit::HardArith)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(MarkedBlock, kit::SoftArith)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace analysis

BENCHMARK_MAIN();
