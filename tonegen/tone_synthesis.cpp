#include "tonegen/tone_synthesis.h"

#include <array>
#include <limits>
#include <mutex>

#include "kit/arith.h"
#include "kit/runtime_error.h"
#include "tonegen/fast_sine.h"

namespace tonegen {

namespace {

using A = kit::SoftArith;
using W = A::Work;

W SinPlusCos(W x) {
  const SineCosine sc = FastSineCosine(x);
  return sc.sin + sc.cos;
}

// Time and the 10 Hz part depend only on the sample index, so they are the
// same in every step and computed once. Trivially destructible: worker
// threads may still read it while the process ends.
struct Timeline {
  std::array<W, kToneSampleCount> time;       // t of sample i, summed step by step
  std::array<W, kToneSampleCount> ten_hertz;  // 64 * (sin x2 + cos x2)
};

void FillTimeline(Timeline& line) {
  const W dt = A::TimeStep();
  const W twenty_pi = A::TwentyPi();
  const W k64(64.0);
  W t(0.0);
  for (int i = 0; i < kToneSampleCount; ++i) {
    line.time[i] = t;
    const W x2 = twenty_pi * t;
    t = t + dt;
    line.ten_hertz[i] = k64 * SinPlusCos(x2);
  }
}

const Timeline& SharedTimeline() {
  static Timeline line;
  static std::once_flag filled;
  std::call_once(filled, [] { FillTimeline(line); });
  return line;
}

int16_t ToSample(W value) {
  const int32_t rounded = A::Round(value);
  VSA_RANGE_CHECK(rounded >= std::numeric_limits<int16_t>::min() &&
                  rounded <= std::numeric_limits<int16_t>::max());
  return static_cast<int16_t>(rounded);
}

}  // namespace

void SynthesiseTone(uint16_t half_hz_step, ToneSamples& samples) {
  const Timeline& line = SharedTimeline();
  const W f = W(unsigned{half_hz_step}) / W(2.0);
  const W omega = (f * W(2.0)) * A::Pi();
  const W k1024(1024.0);
  for (int i = 0; i < kToneSampleCount; ++i) {
    const W x1 = omega * line.time[i];
    const W b = k1024 * SinPlusCos(x1);
    samples[i] = ToSample(line.ten_hertz[i] + b);
  }
}

}  // namespace tonegen
