#pragma once
// A test of an arithmetic's passes over files: a folder of its own and the
// analysis buffers, the window filled in.

#include <gtest/gtest.h>

#include "tests/analysis/analysis_fixture.h"
#include "tests/platform/temp_directory.h"

namespace analysis {

template <class A>
class FilesTest : public ::testing::Test {
 protected:
  TempDirectory dir_;
  WindowedBuffers<A> owner_;
};

}  // namespace analysis
