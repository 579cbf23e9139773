/*
 * Computes each sample as the timeline's stored 10 Hz part plus 1024 times the sine and cosine sum
 * at ω times the stored time, then rounds it to 16 bits.
 */
#include "tone/tone_synthesis.h"

#include <limits>

#include "tone/fast_sine.h"
#include "tone/tone_timeline.h"
#include "kit/arith.h"
#include "kit/runtime_error.h"

namespace tone {

namespace {

using A = kit::SoftArith;
using W = A::Work;

int16_t ToSample(W value) {
  const int32_t rounded = A::Round(value);
  // Checked before the cast, which would otherwise wrap 32768 to -32768.
  VSA_RANGE_CHECK(rounded >= std::numeric_limits<int16_t>::min() &&
                  rounded <= std::numeric_limits<int16_t>::max());
  return static_cast<int16_t>(rounded);
}

}  // namespace

W AngularFrequency(uint16_t half_hz_step) {
  const W f = W(unsigned{half_hz_step}) / W(2.0);
  // Step 3 gives 1.5, then 3, then 3π.
  return (f * W(2.0)) * A::Pi();
}

void SynthesiseTone(uint16_t half_hz_step, ToneSamples& samples) {
  const Timeline& line = SharedTimeline();
  const W omega = AngularFrequency(half_hz_step);
  const W k1024(1024.0);
  for (int i = 0; i < kToneSampleCount; ++i) {
    const W x1 = omega * W(line.time[i]);
    const W b = k1024 * SinPlusCos(x1);
    samples[i] = ToSample(W(line.ten_hertz[i]) + b);
  }
}

}  // namespace tone
