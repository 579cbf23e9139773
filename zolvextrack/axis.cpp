/*
 * Chooses the spacing of axis ticks and writes their labels. TimeAxisFor settles step and format
 * together from the span, and TimeTickText and TimeAxisTitle read them from that one TimeAxis, so
 * labels and title agree.
 */
#include "zolvextrack/axis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zolvextrack {

double NiceStep(double span, int most) {
  // Written as a negation so that a span that is not a number ends here too.
  if (!(span > 0.0) || most < 1) return 1.0;
  // The largest power of ten not above span / most. For span 7 and most 10 it is 0.1; factors 1, 2
  // and 5 give 70, 35 and 14 intervals, and 10 gives 7, so the step is 1.
  const double power = std::pow(10.0, std::floor(std::log10(span / most)));
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    if (span / (factor * power) <= most + 1e-9) return factor * power;
  }
  return 10.0 * power;
}

std::string TickText(double value, double step) {
  // Step 0.05 gives 1.3, rounded up to 2 decimals. The 1e-9 keeps a rounding error in the
  // logarithm of 0.1 or 0.01 from adding a decimal.
  const int decimals = step >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

namespace {

constexpr int kMostTimeIntervals = 10;
constexpr double kLongestInSeconds = 600;

double ClockStep(double span) {
  for (double step : {30.0, 60.0, 120.0, 300.0, 600.0, 900.0, 1800.0}) {
    if (span / step <= kMostTimeIntervals + 1e-9) return step;
  }
  // Spans over five hours get whole hours: 24 h gives a step of 5 h, or 18000 s.
  return 3600.0 * std::max(1.0, NiceStep(span / 3600.0, kMostTimeIntervals));
}

}  // namespace

TimeAxis TimeAxisFor(double span) {
  if (span <= kLongestInSeconds) return {NiceStep(span, kMostTimeIntervals), TimeFormat::kSeconds};
  return {ClockStep(span), span >= 3600 ? TimeFormat::kHours : TimeFormat::kMinutes};
}

std::string TimeTickText(double seconds, const TimeAxis& axis) {
  if (axis.format == TimeFormat::kSeconds) return TickText(seconds, axis.step);
  // Rounding comes before the split, so 59.6 s reads 1:00 and not 0:60.
  const long total = std::lround(seconds);
  char text[32];
  if (axis.format == TimeFormat::kHours) {
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
  } else {
    std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
  }
  return text;
}

std::string TimeAxisTitle(const TimeAxis& axis) {
  switch (axis.format) {
    case TimeFormat::kMinutes:
      return "time (min:s)";
    case TimeFormat::kHours:
      return "time (h:min:s)";
    case TimeFormat::kSeconds:
      break;
  }
  return "time (s)";
}

}  // namespace zolvextrack
