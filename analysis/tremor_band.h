#pragma once
// The tremor band: 41 points from 8.0 to 12.0 Hz, a tenth of a hertz apart.
// A TremorIndex i stands for 80 + i tenths of a hertz; the marked copy has
// one marker tone per index.

#include <cstdint>

namespace analysis {

constexpr uint16_t kBandPoints = 41;
constexpr uint16_t kTopIndex = kBandPoints - 1;
constexpr uint16_t kLowestTenths = 80;
constexpr uint16_t kHighestTenths = kLowestTenths + kTopIndex;

}  // namespace analysis
