#pragma once

#include "zolvex/run_state.h"
#include "zolvex/startup.h"

namespace zolvex {

// The analyser's program entry, for either arithmetic: start-up, every match
// of InputFiles in turn, then the count line and three beeps. Never returns.
template <class A>
[[noreturn]] void RunAnalyser(int argc, char** argv, const BuildWarning& warning);

}  // namespace zolvex
