#include "kalimbo/tone_ahead.h"

#include <gtest/gtest.h>

namespace kalimbo {
namespace {

// The writer sees exactly what one-by-one synthesis gives, in step order,
// however many workers run ahead and however little room they have.
TEST(ToneAhead, StepsInOrderIdenticalToOneByOne) {
  for (unsigned workers : {1u, 3u, 8u}) {
    SCOPED_TRACE(workers);
    ToneAhead ahead(400, 420, workers);
    tone::ToneSamples expected;
    for (uint16_t step = 400; step <= 420; ++step) {
      tone::SynthesiseTone(step, expected);
      ASSERT_EQ(ahead.Next(), expected) << "step " << step;
    }
  }
}

TEST(ToneAhead, StopsWhenTheWriterLeavesEarly) {
  ToneAhead ahead(2, 10998, 4);
  tone::ToneSamples expected;
  tone::SynthesiseTone(2, expected);
  EXPECT_EQ(ahead.Next(), expected);
}  // the destructor must not wait for the remaining steps

}  // namespace
}  // namespace kalimbo
