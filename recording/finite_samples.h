#pragma once
// A float recording may hold NaNs and infinities. Each is made 0 where it
// stands, before any filter sees it: a resampler would spread it over every
// output sample its filter reaches.

#include <cstddef>
#include <cstdint>

namespace recording {

// Sets every sample that is not a finite number to 0; how many there were.
uint64_t ZeroNonFinite(double* samples, size_t count);

}  // namespace recording
