#pragma once
// Runs the real zolvextrack binary in a folder, standard output and standard
// error captured apart, standard input empty.

#include <string>
#include <vector>

#include "tests/support/captured_run.h"

namespace track_test {

using TrackOutcome = test_support::CapturedOutcome;

inline TrackOutcome RunTrack(const std::string& folder, const std::vector<std::string>& args) {
  return test_support::RunCaptured(ZOLVEXTRACK_PATH, folder, args);
}

}  // namespace track_test
