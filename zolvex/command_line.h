#pragma once

#include <string>

#include "zolvex/run_state.h"

namespace zolvex {

// The checks in their order over input_files, output_path and
// threshold_typed, setting the threshold and removing one trailing separator
// from output_path: the message of the first that fails, or empty.
std::string CheckCommandLine(RunState& state);

// Reads arguments 1 to 3 into the run state. The first check that fails ends
// the program through FatalExit with its message; nothing is held yet then.
void ParseCommandLine(RunState& state);

}  // namespace zolvex
