#pragma once
// Runs the real zolvextrack binary in a folder, standard output and standard
// error captured apart, standard input empty.

#include <string>
#include <vector>

namespace track_test {

struct TrackOutcome {
  std::string out;
  std::string err;
  int exit_code = -1;
};

TrackOutcome RunTrack(const std::string& folder, const std::vector<std::string>& args);

}  // namespace track_test
