#pragma once
// The speaker: a tone is BEL on a terminal; with standard output redirected
// nobody hears it, so there is no tone and no beep needs its pauses.

namespace platform {

bool SpeakerAudible();
void SpeakerOn(unsigned hertz);
void SpeakerOff();
void DelayMilliseconds(unsigned milliseconds);

}  // namespace platform
