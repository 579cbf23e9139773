#include "zolvextrack/axis.h"

#include <cmath>
#include <cstdio>

namespace zolvextrack {

double NiceStep(double span, int most) {
  if (!(span > 0.0) || most < 1) return 1.0;
  const double power = std::pow(10.0, std::floor(std::log10(span / most)));
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    if (span / (factor * power) <= most + 1e-9) return factor * power;
  }
  return 10.0 * power;
}

std::string TickText(double value, double step) {
  const int decimals = step >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace zolvextrack
