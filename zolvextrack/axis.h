#pragma once
// Axis ticks a reader takes in at a glance: steps of 1, 2 or 5 times a power of ten.

#include <string>

namespace zolvextrack {

// The smallest such step that divides `span` into at most `most` intervals;
// 1 for an empty span.
double NiceStep(double span, int most);

// A tick value with as many decimals as its step needs: 0.5 -> "0.5", 2 -> "2".
std::string TickText(double value, double step);

}  // namespace zolvextrack
