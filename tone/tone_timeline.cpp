/*
 * Fills one table of times and 10 Hz values on first request and hands every caller the same one.
 */
#include "tone/tone_timeline.h"

#include <mutex>

#include "tone/fast_sine.h"
#include "kit/arith.h"

namespace tone {

namespace {

using A = kit::SoftArith;
using W = A::Work;

void FillTimeline(Timeline& line) {
  const W dt = A::TimeStep();
  const W twenty_pi = A::TwentyPi();
  const W k64(64.0);
  W t(0.0);
  for (int i = 0; i < kTimelineLength; ++i) {
    line.time[i] = t.real();
    const W x2 = twenty_pi * t;
    // Advanced only after x2 is taken, so entry 0 has time 0 and the value 64.
    t = t + dt;
    line.ten_hertz[i] = (k64 * SinPlusCos(x2)).real();
  }
}

}  // namespace

const Timeline& SharedTimeline() {
  static Timeline line;
  static std::once_flag filled;
  std::call_once(filled, [] { FillTimeline(line); });
  return line;
}

}  // namespace tone
