#pragma once
// Axis ticks a reader takes in at a glance: steps of 1, 2 or 5 times a power of ten.

#include <string>

namespace zolvextrack {

// The smallest such step that divides `span` into at most `most` intervals;
// 1 for an empty span.
double NiceStep(double span, int most);

// A tick value with as many decimals as its step needs: 0.5 -> "0.5", 2 -> "2".
std::string TickText(double value, double step);

// The time axis of a span of seconds, in at most 10 intervals: up to ten
// minutes in seconds at the steps above; longer, on a clock's steps (30 s,
// 1, 2, 5, 10, 15, 30 min, 1, 2, 5 h ...) as m:ss, or h:mm:ss from an hour.
enum class TimeFormat { kSeconds, kMinutes, kHours };
struct TimeAxis {
  double step;  // seconds
  TimeFormat format;
};
TimeAxis TimeAxisFor(double span);

// "90" (with the step's decimals), "1:30" or "0:01:30".
std::string TimeTickText(double seconds, const TimeAxis& axis);

// "time (s)", "time (min:s)" or "time (h:min:s)".
std::string TimeAxisTitle(const TimeAxis& axis);

}  // namespace zolvextrack
