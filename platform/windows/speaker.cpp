#include "platform/speaker.h"

#include "platform/console.h"
#include "platform/windows/windows_api.h"

namespace platform {

namespace {
unsigned sounding_hertz = 0;  // the tone a delay plays; 0 for silence
}  // namespace

bool SpeakerAudible() { return ConsoleIsTerminal(); }

// Beep plays for a given time, so the tone sounds through the delay that follows.
void SpeakerOn(unsigned hertz) { sounding_hertz = SpeakerAudible() ? hertz : 0; }

void SpeakerOff() { sounding_hertz = 0; }

void DelayMilliseconds(unsigned milliseconds) {
  if (sounding_hertz != 0)
    ::Beep(sounding_hertz, milliseconds);
  else
    ::Sleep(milliseconds);
}

}  // namespace platform
