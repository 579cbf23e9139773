#pragma once
// Any recording libsndfile decodes made the analysers' canonical input:
// RIFF/WAVE PCM, 11025 Hz, mono, 16-bit, behind a 44-byte header. Channels
// become their mean or one of them, other rates are resampled, and a file
// that is already 11025 Hz 16-bit of one channel passes sample for sample.
// The output goes block by block into a sink, so no length of recording
// needs more memory than another.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "recording/canonical_sink.h"
#include "recording/channel_mix.h"
#include "recording/sound_format.h"

namespace recording {

class SoundSource;

// The rates a header may declare: beyond them it is damaged or a joke.
constexpr int kLowestRate = 1;
constexpr int kHighestRate = 768000;

struct ConversionSettings {
  int channel = kMeanOfChannels;
  bool dither = false;
  // Decoding on a thread of its own beside the resampling and writing: the
  // same bytes, sooner for a long file when processors are idle.
  bool decode_ahead = false;
  // Told the frames decoded so far after each block, on the converting
  // thread: for a progress line.
  std::function<void(uint64_t frames)> on_block;
};

struct Conversion {
  SoundFormat source;
  uint64_t frames = 0;       // decoded from the input
  uint64_t clipped = 0;      // output samples held to the 16-bit range
  uint64_t not_numbers = 0;  // input samples that were NaN or infinite, made 0
  // Why the input ends before its header or container says it should; its
  // output is still written whole for what the input holds.
  std::string cut_short;
  std::string bytes;  // the whole canonical file, for the in-memory conversions
};

// round(frames x 11025 / rate), halves up: the length of the output.
uint64_t CanonicalLength(uint64_t frames, uint32_t rate);

// The open source into `sink`; false with the reason, e.g. "holds no
// samples", and then the sink holds nothing usable. A cut-short input
// converts (true) with conversion.cut_short said.
bool ConvertSource(SoundSource& source, const ConversionSettings& settings, CanonicalSink& sink,
                   Conversion& conversion, std::string& reason);

// Into conversion.bytes. False with the reason, e.g. "cannot open:
// Permission denied"; a cut-short input is refused too, its reason the
// cut_short text.
bool ConvertRecording(const std::string& path, const ConversionSettings& settings,
                      Conversion& conversion, std::string& reason);
// The same for a recording's `size` bytes in memory (standard input, a
// caller's buffer): "cannot open" and "cannot read" do not arise.
bool ConvertRecordingBytes(const void* bytes, size_t size, const ConversionSettings& settings,
                           Conversion& conversion, std::string& reason);

}  // namespace recording
