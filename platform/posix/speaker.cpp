/*
 * Stands in for a tone generator with the terminal bell, whose pitch and length cannot be set
 * here, so switching off does nothing.
 */
#include "platform/speaker.h"

#include <time.h>

#include "platform/console.h"
#include "platform/posix/retry_interrupted.h"

namespace platform {

bool SpeakerAudible() { return ConsoleIsTerminal(); }

void SpeakerOn(unsigned /*hertz*/) {
  if (SpeakerAudible()) ConsoleWrite("\a");
}

void SpeakerOff() {}

void DelayMilliseconds(unsigned milliseconds) {
  struct timespec left {static_cast<time_t>(milliseconds / 1000),
                        static_cast<long>(milliseconds % 1000) * 1000000L};
  // nanosleep writes the time still to go back into left, so a retry sleeps only for the rest.
  RetryInterrupted([&] { return ::nanosleep(&left, &left); });
}

}  // namespace platform
