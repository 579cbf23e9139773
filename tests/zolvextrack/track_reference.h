#pragma once
// What the analyser's own functions make of a file: the track straight from
// pass 1, the file statistics, the gated track, and the marked copy.

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/level_statistics.h"
#include "analysis/passes.h"
#include "tests/analysis/analysis_fixture.h"

namespace track_test {

struct Reference {
  std::vector<uint16_t> tremor;  // before the gate
  std::vector<uint16_t> level;
  std::vector<uint16_t> gated;
  analysis::FileStats stats;
};

template <class A>
Reference AnalyseDirectly(const std::string& path, const analysis::Threshold& threshold,
                          const std::string& marked_copy_path = "") {
  analysis::WindowedBuffers<A> buffers;
  analysis::AnalysisBuffers& b = buffers.get();
  platform::RawFile in;
  in.OpenRead(path);
  const uint16_t n = analysis::RunPass1<A>(in, b, {});
  Reference r;
  r.tremor.assign(b.tremor_track, b.tremor_track + n);
  r.level.assign(b.level_track, b.level_track + n);
  r.stats = analysis::FileStatistics<A>(n, b.tremor_track, b.level_track, threshold);
  r.gated.assign(b.tremor_track, b.tremor_track + n);
  if (!marked_copy_path.empty()) {
    platform::RawFile again, out;
    again.OpenRead(path);
    out.Create(marked_copy_path);
    analysis::RunPass2<A>(again, out, b, n, r.stats.threshold_index, {});
  }
  return r;
}

}  // namespace track_test
