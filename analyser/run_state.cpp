/*
 * Ties the buffers to buffers_held, set only after allocation and cleared before release, so a
 * repeated release does nothing.
 */
#include "analyser/run_state.h"

namespace analyser {

void TakeRunBuffers(RunState& state) {
  AllocateBuffers(state.buffers);
  state.buffers_held = true;
}

void ReleaseRunBuffers(RunState& state) {
  if (!state.buffers_held) return;
  state.buffers_held = false;
  ReleaseBuffers(state.buffers);
}

}  // namespace analyser
