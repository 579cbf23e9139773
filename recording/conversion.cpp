/*
 * Drives a whole conversion: blocks of frames are decoded, mixed to mono, resampled if the rate
 * differs, rounded to 16 bits and handed to a sink. ConvertSource refuses unusable headers first,
 * then Blocks moves each block from Decoder to Encoder, a null Put flushes the resampler, and
 * Finish fits the length and has the header written. Decoding may run on a second thread, but the
 * encoder and sink stay on the caller's. ConvertRecording and ConvertRecordingBytes open the
 * source themselves and collect the result in a string.
 */
#include "recording/conversion.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "kit/wave_format.h"
#include "recording/decode_ahead.h"
#include "recording/finite_samples.h"
#include "recording/resampler.h"
#include "recording/sample_quantiser.h"
#include "recording/sound_source.h"

namespace recording {

namespace {

// Samples in and out per step: the buffers stay small for any channel count
// and any rate a header may claim.
constexpr size_t kChunkSamples = 32768;
constexpr uint64_t kMaxSamples = kit::kMaxCanonicalDataBytes / kit::kCanonicalSampleBytes;

// Input already in the output's form gets no dither, which would change its samples. Averaged
// channels do not qualify even at this rate, because the mean of 1 and 2 is 1.5 and must be
// rounded.
bool PassesThrough(const SoundFormat& format, const ConversionSettings& settings) {
  return format.rate == static_cast<int>(kit::kCanonicalRate) && format.sixteen_bit_pcm &&
         (format.channels == 1 || settings.channel != kMeanOfChannels);
}

std::string TooLong() {
  return "too long for a WAVE file at 11025 Hz (more than " + std::to_string(kMaxSamples) + " samples)";
}

// Decoding: a block of frames, non-numbers made 0, its channels made one.
class Decoder {
 public:
  Decoder(SoundSource& source, int channel) : source_(source), channel_(channel) {
    const SoundFormat& format = source.format();
    const uint64_t rate = static_cast<uint64_t>(format.rate);
    // The smaller limit wins: 44100 Hz stereo gives min(16384, 131072) = 16384 frames, 8000 Hz
    // mono min(32768, 23777) = 23777. More than 32768 channels would give 0, which is lifted to 1,
    // as a block of no frames would look like the end.
    const uint64_t by_input = kChunkSamples / static_cast<uint64_t>(format.channels);
    const uint64_t by_output = kChunkSamples * rate / kit::kCanonicalRate;
    frames_ = static_cast<size_t>(std::max<uint64_t>(1, std::min(by_input, by_output)));
    interleaved_.resize(frames_ * static_cast<size_t>(format.channels));
  }

  size_t Decode(std::vector<double>& mono) {
    const size_t got = source_.Read(interleaved_.data(), frames_);
    // This comes before the mix, since one NaN would spoil the mean of its whole frame.
    not_numbers_ += ZeroNonFinite(interleaved_.data(), got * static_cast<size_t>(source_.format().channels));
    // The block keeps its full size, so only its first `got` samples count.
    mono.resize(frames_);
    MixDown(interleaved_.data(), got, source_.format().channels, channel_, mono.data());
    return got;
  }
  uint64_t not_numbers() const { return not_numbers_; }

 private:
  SoundSource& source_;
  const int channel_;
  size_t frames_;
  std::vector<double> interleaved_;
  uint64_t not_numbers_ = 0;
};

// Resampling, rounding to 16 bits and writing, from mono blocks.
class Encoder {
 public:
  Encoder(const SoundFormat& format, const ConversionSettings& settings, CanonicalSink& sink)
      : rate_(static_cast<uint32_t>(format.rate)),
        quantiser_(settings.dither && !PassesThrough(format, settings)),
        sink_(sink) {}

  bool Start(std::string& reason) {
    if (rate_ == kit::kCanonicalRate) return true;
    resampler_ = std::make_unique<Resampler>();
    return resampler_->Start(rate_, reason);
  }

  // Mono input samples (none: the end) on through the resampler to the sink.
  bool Put(const double* mono, size_t count, std::string& reason) {
    const double* out = mono;
    // Without a resampler the input goes straight on, and the final null call passes zero samples
    // through.
    if (resampler_) {
      resampled_.clear();
      const bool resampled = mono != nullptr ? resampler_->Process(mono, count, resampled_, reason)
                                             : resampler_->Flush(resampled_, reason);
      if (!resampled) return false;
      out = resampled_.data();
      count = resampled_.size();
    }
    // Counted before writing, so the limit also holds when the header declared no length or too
    // small a one.
    written_ += count;
    if (written_ > kMaxSamples) {
      reason = TooLong();
      return false;
    }
    block_.clear();
    quantiser_.Add(out, count, block_);
    return sink_.PutData(block_.data(), block_.size(), reason);
  }

  // Exactly the length the rates give: a short end filled with silence, a
  // long one dropped; then the header in front.
  bool Finish(uint64_t frames, std::string& reason) {
    const uint64_t samples = CanonicalLength(frames, rate_);
    // The silence goes to the sink as zero bytes, past the quantiser, so it gets no dither.
    if (written_ < samples) {
      block_.assign((samples - written_) * kit::kCanonicalSampleBytes, '\0');
      if (!sink_.PutData(block_.data(), block_.size(), reason)) return false;
    }
    const uint64_t data_bytes = samples * kit::kCanonicalSampleBytes;
    return sink_.Close(kit::CanonicalWaveHeader(static_cast<uint32_t>(data_bytes)), data_bytes, reason);
  }
  uint64_t clipped() const { return quantiser_.clipped(); }

 private:
  const uint32_t rate_;
  SampleQuantiser quantiser_;
  CanonicalSink& sink_;
  std::unique_ptr<Resampler> resampler_;
  std::vector<double> resampled_;
  std::string block_;
  uint64_t written_ = 0;
};

// What a header declares that no conversion can give.
bool HeaderRefused(const SoundSource& source, const ConversionSettings& settings, std::string& reason) {
  const SoundFormat& format = source.format();
  // The rate is checked first because CanonicalLength below divides by it.
  if (format.rate < kLowestRate || format.rate > kHighestRate) {
    reason = "declares a rate of " + std::to_string(format.rate) + " Hz, outside 1 Hz to 768 kHz";
    return true;
  }
  if (settings.channel > format.channels) {
    reason = "has " + std::to_string(format.channels) + (format.channels == 1 ? " channel" : " channels") +
             ", so no channel " + std::to_string(settings.channel);
    return true;
  }
  const int64_t declared = source.declared_frames();
  if (declared > 0 && CanonicalLength(uint64_t(declared), static_cast<uint32_t>(format.rate)) > kMaxSamples) {
    reason = "declares " + std::to_string(declared) + " frames, " + TooLong();
    return true;
  }
  return false;
}

bool PutBlock(const std::vector<double>& mono, size_t got, Encoder& encoder, const ConversionSettings& settings,
              uint64_t& frames, std::string& reason) {
  frames += got;
  if (!encoder.Put(mono.data(), got, reason)) return false;
  if (settings.on_block) settings.on_block(frames);
  return true;
}

// Every block from the decoder, on this thread or run ahead on its own.
bool Blocks(Decoder& decoder, Encoder& encoder, const ConversionSettings& settings, uint64_t& frames,
            std::string& reason) {
  if (!settings.decode_ahead) {
    std::vector<double> mono;
    while (const size_t got = decoder.Decode(mono))
      if (!PutBlock(mono, got, encoder, settings, frames, reason)) return false;
    return true;
  }
  // While the stage lives, only its thread uses the decoder. Its destructor joins that thread on
  // every way out, so ConvertSource can read not_numbers afterwards without a lock.
  DecodeAhead stage([&](std::vector<double>& block) { return decoder.Decode(block); });
  size_t got;
  for (;;) {
    const std::vector<double>& mono = stage.Next(got);
    if (got == 0) break;
    if (!PutBlock(mono, got, encoder, settings, frames, reason)) return false;
  }
  // A failed stage also hands out a count of 0, so without this check a run that broke off would
  // pass for a complete one. The exception itself is not carried across; bad_alloc stands for
  // whatever it was.
  if (stage.Failed()) throw std::bad_alloc();
  return true;
}

}  // namespace

// Adding half the divisor rounds to nearest: 2 frames at 44100 Hz give (44100 + 44100) / 88200 =
// 1, and 1 frame gives 66150 / 88200 = 0. The product is taken in 128 bits because it can outgrow
// 64.
uint64_t CanonicalLength(uint64_t frames, uint32_t rate) {
  const unsigned __int128 scaled = static_cast<unsigned __int128>(frames) * kit::kCanonicalRate;
  return static_cast<uint64_t>((2 * scaled + rate) / (2 * static_cast<unsigned __int128>(rate)));
}

bool ConvertSource(SoundSource& source, const ConversionSettings& settings, CanonicalSink& sink,
                   Conversion& conversion, std::string& reason) {
  conversion.source = source.format();
  if (HeaderRefused(source, settings, reason)) return false;
  Decoder decoder(source, settings.channel);
  Encoder encoder(source.format(), settings, sink);
  // The frame count is only added to, so it must be 0 on entry. DecodedWhole is asked once the
  // blocks have run out, and the resampler is flushed only if it agrees.
  if (!encoder.Start(reason) ||
      !Blocks(decoder, encoder, settings, conversion.frames, reason) ||
      !source.DecodedWhole(reason) || !encoder.Put(nullptr, 0, reason)) {
    return false;
  }
  conversion.cut_short = source.CutShort().value_or("");
  // Nothing decoded is a failure even for a cut-short source, whose own text then becomes the
  // reason.
  if (conversion.frames == 0) {
    reason = conversion.cut_short.empty() ? "holds no samples" : conversion.cut_short;
    return false;
  }
  conversion.not_numbers = decoder.not_numbers();
  if (!encoder.Finish(conversion.frames, reason)) return false;
  conversion.clipped = encoder.clipped();
  return true;
}

namespace {

bool ConvertToBytes(SoundSource& source, const ConversionSettings& settings, Conversion& conversion,
                    std::string& reason) {
  StringSink sink(conversion.bytes);
  if (!ConvertSource(source, settings, sink, conversion, reason)) return false;
  // The bytes are complete by now, but a cut-short input still fails, with the conversion left
  // filled in.
  if (conversion.cut_short.empty()) return true;
  reason = conversion.cut_short;
  return false;
}

}  // namespace

bool ConvertRecording(const std::string& path, const ConversionSettings& settings,
                      Conversion& conversion, std::string& reason) {
  conversion = Conversion{};
  SoundSource source;
  return source.Open(path, reason) && ConvertToBytes(source, settings, conversion, reason);
}

bool ConvertRecordingBytes(const void* bytes, size_t size, const ConversionSettings& settings,
                           Conversion& conversion, std::string& reason) {
  conversion = Conversion{};
  SoundSource source;
  return source.OpenBytes(bytes, size, reason) && ConvertToBytes(source, settings, conversion, reason);
}

}  // namespace recording
