#pragma once
// Whether a track plot shows what the per-frame table of the same track
// holds: frame by frame for a track that fits the plot's width, per pixel
// column for a longer one.

#include <string>

namespace track_test {

void ExpectPlotAgreesWithTable(const std::string& svg, const std::string& csv);

}  // namespace track_test
