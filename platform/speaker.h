#pragma once
// The speaker: a tone is BEL on a terminal (nothing when standard output is
// redirected); delays always run.

namespace platform {

void SpeakerOn(unsigned hertz);
void SpeakerOff();
void DelayMilliseconds(unsigned milliseconds);

}  // namespace platform
