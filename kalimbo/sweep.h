#pragma once

#include "kalimbo/start_screen.h"

namespace kalimbo {

// Every half-hertz step from StartFreq to EndFreq, in order: the progress
// line, the step's test file, the ESC poll.
void RunSweep(const GeneratorRun& run);

}  // namespace kalimbo
