#pragma once
// Many channels made one: their mean, or one of them.

#include <cstddef>

namespace recording {

// 0 for the mean of all channels, else the channel's number from 1.
constexpr int kMeanOfChannels = 0;

// mono[i] = channel `take` of frame i, or the mean of its channels summed
// from the first to the last.
void MixDown(const double* interleaved, size_t frames, int channels, int take, double* mono);

}  // namespace recording
