#pragma once

#include "kit/arith.h"
#include "zolvex/run_state.h"

namespace zolvex {

// The two lines at the top of the start-up screen, one pair per build.
struct BuildWarning {
  const char* first;
  const char* second;
};
// Each build recommends the other to users of the other kind of machine.
template <class A>
const BuildWarning& BuildWarningOf();
template <>
const BuildWarning& BuildWarningOf<kit::HardArith>();
template <>
const BuildWarning& BuildWarningOf<kit::SoftArith>();

// Returns only with a valid command line, the directories set, the log
// present (or its failure told) and the buffers taken. The window lives in
// the frame engine, which fills it on first use.
void StartUp(RunState& state, const BuildWarning& warning);

}  // namespace zolvex
