#include "zolvex/run_state.h"

#include <gtest/gtest.h>

namespace zolvex {
namespace {

TEST(RunBuffers, AreReleasedExactlyOnce) {
  RunState state;
  ReleaseRunBuffers(state);  // nothing taken yet: nothing to give back
  TakeRunBuffers(state);
  ASSERT_NE(state.buffers.level_track, nullptr);
  ReleaseRunBuffers(state);
  EXPECT_FALSE(state.buffers_held);
  EXPECT_EQ(state.buffers.raw_frame, nullptr);
  ReleaseRunBuffers(state);  // the abort after the batch's own release
  EXPECT_FALSE(state.buffers_held);
}

}  // namespace
}  // namespace zolvex
