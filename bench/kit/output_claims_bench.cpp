// The output claims of a run of N inputs: every output checked against all
// inputs and earlier outputs. One identity per input and per output, so the
// time per file stays flat as N grows (checking each output against each
// input by name would grow with N).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "kit/output_claims.h"
#include "tests/platform/temp_directory.h"

namespace {

void ClaimsOfARun(benchmark::State& state) {
  const size_t files = size_t(state.range(0));
  TempDirectory dir;
  std::vector<std::string> inputs, outputs;
  for (size_t i = 0; i < files; ++i) {
    const std::string number = std::to_string(i);
    dir.Write("in" + number + ".wav", "x");
    dir.Write("out" + number + ".wav", "y");  // as the outputs stand once written
    inputs.push_back(dir / ("in" + number + ".wav"));
    outputs.push_back(dir / ("out" + number + ".wav"));
  }
  for (auto _ : state) {
    kit::OutputClaims claims(inputs);
    for (const std::string& output : outputs) {
      benchmark::DoNotOptimize(claims.Refusal(output));
      claims.Written(output);
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations() * files));
}
BENCHMARK(ClaimsOfARun)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
