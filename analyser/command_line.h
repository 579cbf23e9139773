#pragma once

#include "analyser/run_state.h"

namespace analyser {

// Reads arguments 1 to 3 into the run state. The first check that fails ends
// the program through FatalExit with its message; nothing is held yet then.
void ParseCommandLine(RunState& state);

}  // namespace analyser
