#pragma once

namespace platform {

struct LocalDateTime {
  int year;    // in full, e.g. 1999
  int month;   // 1..12
  int day;     // 1..31
  int hour;    // 0..23
  int minute;  // 0..59
};

// Local time of the system clock.
LocalDateTime ClockNow();

struct UniversalDateTime {
  int year, month, day, hour, minute, second;
};

// Coordinated universal time of the system clock, to the second.
UniversalDateTime UniversalClockNow();

}  // namespace platform
