#pragma once

#include "zolvex/run_state.h"
#include "zolvex/startup.h"

namespace zolvex {

// kLookAhead: while one match is analysed, the idle processors analyse the
// frames of the matches after it. kOneByOne: each match's frames only at its
// turn, the reference the tests and benchmarks compare with.
enum class BatchMode { kLookAhead, kOneByOne };

// The analyser's program entry, for either arithmetic: start-up, every match
// of InputFiles in turn, then the count line and three beeps. Never returns.
template <class A>
[[noreturn]] void RunAnalyser(int argc, char** argv, const BuildWarning& warning,
                              BatchMode mode = BatchMode::kLookAhead);

}  // namespace zolvex
