/*
 * Gives local time to the minute and universal time to the second, each from one system call, so
 * its fields agree.
 */
#include "platform/clock.h"

#include "platform/windows/windows_api.h"

namespace platform {

LocalDateTime ClockNow() {
  SYSTEMTIME local;
  GetLocalTime(&local);
  return {local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute};
}

UniversalDateTime UniversalClockNow() {
  SYSTEMTIME universal;
  GetSystemTime(&universal);
  return {universal.wYear, universal.wMonth, universal.wDay, universal.wHour, universal.wMinute,
          universal.wSecond};
}

}  // namespace platform
