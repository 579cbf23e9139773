/*
 * Moves the bytes of pass 2 through one raw frame buffer and adds the marker tone to a block of
 * it. The calls must follow the order head, blocks, tail, because the place in the input and the
 * copy is carried only by the two files. Each write takes the count its read returned, so a short
 * input is not padded in the copy.
 */
#include "analysis/marked_copy.h"

#include <mutex>

#include "analysis/frame_geometry.h"
#include "kit/arith.h"
#include "kit/runtime_error.h"

namespace analysis {

// Equal-tempered from 220 Hz, except entries 26 (987) and 31 (1329), kept as stored.
const int16_t kNoteTable[kMarkerIndexes] = {
    220,  233,  247,  262,  277,  294,  311,  330,  349,  370,  392,  415,  440,  466,
    494,  523,  554,  587,  622,  659,  698,  740,  784,  831,  880,  932,  987,  1047,
    1109, 1175, 1245, 1329, 1397, 1480, 1568, 1661, 1760, 1865, 1976, 2093, 2217,
};

namespace {

// The tail moves through RawFrame, a frame at a time.
constexpr size_t kTailBytes = kFrameBytes;

// The sum has to arrive in 32 bits: 30000 + 8000 = 38000 is held at 32767, where 16 bits would
// wrap to -27536.
int16_t Saturate(int32_t sum) {
  if (sum > 32767) return 32767;
  if (sum < -32768) return -32768;
  return int16_t(sum);
}

}  // namespace

size_t ReadHead(platform::RawFile& in, int16_t* raw_frame) { return in.Read(raw_frame, kHeadBytes); }

bool WriteHead(platform::RawFile& out, const int16_t* raw_frame, size_t last_read) {
  return out.Write(raw_frame, last_read);
}

size_t ReadBlock(platform::RawFile& in, int16_t* raw_frame) { return in.Read(raw_frame, kBlockBytes); }

bool WriteBlock(platform::RawFile& out, const int16_t* raw_frame, size_t last_read) {
  return out.Write(raw_frame, last_read);
}

bool CopyTail(platform::RawFile& in, platform::RawFile& out, int16_t* raw_frame) {
  for (;;) {
    const size_t last_read = in.Read(raw_frame, kTailBytes);
    // Only an empty read ends the loop; a short one is still written. True does not vouch for the
    // reading, so RunPass2Reference also asks in.Failed().
    if (last_read == 0) return true;
    if (!out.Write(raw_frame, last_read)) return false;
  }
}

template <class A>
MarkerValues MarkerTone(uint16_t index) {
  using W = typename A::Work;
  VSA_RANGE_CHECK(index < kMarkerIndexes);
  const kit::Real6 omega = A::Store((W(int32_t(kNoteTable[index])) * W(2.0)) * A::Pi());
  kit::Real6 t;
  MarkerValues values;
  for (size_t j = 0; j < kMarkedSamples; ++j) {
    const kit::Real6 x = A::Store(A::Load(omega) * A::Load(t));
    // t is rounded at each step, so the rounding adds up; j times the step would round differently
    // and could change the tone.
    t = A::Store(A::Load(t) + A::TimeStep());
    const W phase = A::Load(x);
    // At j = 0 the phase is 0 and the value 8000 x (0 + 1) = 8000; the peak is about 11314, the
    // amplitude times the square root of 2.
    values[j] = A::Round(W(double(kMarkerAmplitude)) * (A::Sin(phase) + A::Cos(phase)));
  }
  return values;
}

template <class A>
void MixMarkerTone(int16_t* raw_frame, uint16_t index) {
  VSA_RANGE_CHECK(index < kMarkerIndexes);
  // The tone starts at phase 0 in every block, so each index's additions are
  // the same every time: computed on first use, kept for the run.
  static std::once_flag computed[kMarkerIndexes];
  static MarkerValues tones[kMarkerIndexes];
  // Threads may ask for the same index at once: one computes the table and the others wait until
  // it is complete.
  std::call_once(computed[index], [index] { tones[index] = MarkerTone<A>(index); });
  const MarkerValues& tone = tones[index];
  for (size_t j = 0; j < kMarkedSamples; ++j) raw_frame[j] = Saturate(int32_t(raw_frame[j]) + tone[j]);
}

template MarkerValues MarkerTone<kit::HardArith>(uint16_t);
template MarkerValues MarkerTone<kit::SoftArith>(uint16_t);
template void MixMarkerTone<kit::HardArith>(int16_t*, uint16_t);
template void MixMarkerTone<kit::SoftArith>(int16_t*, uint16_t);

}  // namespace analysis
