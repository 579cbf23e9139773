/*
 * Rings the terminal's bell for a tone of whatever pitch, and sleeps for pauses.
 */
#include "platform/speaker.h"

#include <time.h>

#include <cerrno>

#include "platform/console.h"

namespace platform {

bool SpeakerAudible() { return ConsoleIsTerminal(); }

void SpeakerOn(unsigned /*hertz*/) {
  if (SpeakerAudible()) ConsoleWrite("\a");
}

void SpeakerOff() {}

void DelayMilliseconds(unsigned milliseconds) {
  struct timespec left {static_cast<time_t>(milliseconds / 1000),
                        static_cast<long>(milliseconds % 1000) * 1000000L};
  // A signal cuts the sleep short; the time remaining is then in left and is slept next.
  while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace platform
