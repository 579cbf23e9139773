/*
 * Takes and releases the run's buffers, with a flag that lets only held buffers be released.
 */
#include "zolvex/run_state.h"

namespace zolvex {

void TakeRunBuffers(RunState& state) {
  analysis::AllocateBuffers(state.buffers);
  state.buffers_held = true;
}

void ReleaseRunBuffers(RunState& state) {
  if (!state.buffers_held) return;
  state.buffers_held = false;
  analysis::ReleaseBuffers(state.buffers);
}

}  // namespace zolvex
