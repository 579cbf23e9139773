/*
 * Reduces interleaved frames to one channel, by copying a chosen one or averaging all of them.
 */
#include "recording/channel_mix.h"

namespace recording {

void MixDown(const double* interleaved, size_t frames, int channels, int take, double* mono) {
  const size_t width = static_cast<size_t>(channels);
  // Channels count from 1, so take 2 of stereo reads samples 1, 3, 5.
  if (take != kMeanOfChannels) {
    for (size_t i = 0; i < frames; ++i)
      mono[i] = interleaved[i * width + static_cast<size_t>(take - 1)];
    return;
  }
  for (size_t i = 0; i < frames; ++i) {
    const double* frame = interleaved + i * width;
    double sum = 0.0;
    for (size_t c = 0; c < width; ++c) sum += frame[c];
    mono[i] = sum / channels;
  }
}

}  // namespace recording
