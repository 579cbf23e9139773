#pragma once
// The window as the integer model of exact rounding sees it: a 16-bit sample
// times a weight of 40 significant bits is exact in 56 bits, and both builds
// round that product to a Real6 once. Nothing of the analyser's arithmetic
// or of its rounding function is used here.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/buffers.h"
#include "analysis/frame_geometry.h"
#include "tests/kit/exact_real6_reference.h"

namespace analysis {

inline double ModelWindowed(int16_t sample, kit::Real6 weight) {
  return kit_test::ExactProduct(kit_test::ExactFromDouble(sample),
                                kit_test::ExactFromDouble(weight.Value()))
      .value;
}

// "" when FrontHalf and BackHalf hold the model's window of these 16384
// samples under the buffers' own weights; else the first place they do not.
inline std::string DifferenceFromModel(const AnalysisBuffers& b, const std::vector<int16_t>& frame) {
  for (size_t n = 0; n < kFrameSamples; ++n) {
    const bool front = n < kHalfSamples;
    const size_t i = front ? n : n - kHalfSamples;
    const double got = (front ? b.front_half : b.back_half)[i].Value();
    const double want = ModelWindowed(frame[n], (front ? b.window_front : b.window_back)[i]);
    if (got == want) continue;
    std::ostringstream text;
    text << std::hexfloat << "sample " << n << " (" << frame[n] << "): got " << got << ", want " << want;
    return text.str();
  }
  return "";
}

}  // namespace analysis
