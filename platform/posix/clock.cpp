/*
 * Reads the system clock in whole seconds and splits it into calendar fields, in local time or in
 * UTC.
 */
#include "platform/clock.h"

#include <time.h>

namespace platform {

LocalDateTime ClockNow() {
  const time_t now = ::time(nullptr);
  struct tm local {};
  ::localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

UniversalDateTime UniversalClockNow() {
  const time_t now = ::time(nullptr);
  struct tm universal {};
  ::gmtime_r(&now, &universal);
  return {universal.tm_year + 1900, universal.tm_mon + 1, universal.tm_mday,
          universal.tm_hour, universal.tm_min, universal.tm_sec};
}

}  // namespace platform
