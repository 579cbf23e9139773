#pragma once
// The analysis buffers of one test, with the window of the arithmetic under
// test, and the two arithmetics as a type list for typed tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/buffers.h"
#include "analysis/frame_reader.h"
#include "analysis/reference.h"
#include "kit/arith.h"

namespace analysis {

using Arithmetics = ::testing::Types<kit::HardArith, kit::SoftArith>;

struct ArithmeticName {
  template <class A>
  static std::string GetName(int) {
    return A::kName;
  }
};

class Buffers {
 public:
  Buffers() { AllocateBuffers(buffers_); }
  ~Buffers() { ReleaseBuffers(buffers_); }
  Buffers(const Buffers&) = delete;
  Buffers& operator=(const Buffers&) = delete;

  AnalysisBuffers& get() { return buffers_; }
  AnalysisBuffers* operator->() { return &buffers_; }

 private:
  AnalysisBuffers buffers_;
};

template <class A>
class WindowedBuffers : public Buffers {
 public:
  WindowedBuffers() { FillWindow<A>(get()); }

  // Puts the first 16384 samples (zeros past the end) into RawFrame and windows them.
  void LoadFrame(const std::vector<int16_t>& samples) {
    const size_t n = std::min(samples.size(), kFrameSamples);
    std::fill_n(get().raw_frame, kFrameSamples, int16_t(0));
    std::copy_n(samples.begin(), n, get().raw_frame);
    WindowFrame<A>(get());
  }
};

}  // namespace analysis
