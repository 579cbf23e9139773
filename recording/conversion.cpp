#include "recording/conversion.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "kit/wave_format.h"
#include "recording/resampler.h"
#include "recording/sample_quantiser.h"
#include "recording/sound_source.h"

namespace recording {

namespace {

// Samples in and out per step: the buffers stay small for any channel count
// and any rate a header may claim.
constexpr size_t kChunkSamples = 32768;
constexpr uint64_t kMaxSamples = kit::kMaxCanonicalDataBytes / kit::kCanonicalSampleBytes;

bool PassesThrough(const SoundFormat& format, const ConversionSettings& settings) {
  return format.rate == static_cast<int>(kit::kCanonicalRate) && format.sixteen_bit_pcm &&
         (format.channels == 1 || settings.channel != kMeanOfChannels);
}

class Converter {
 public:
  Converter(SoundSource& source, const ConversionSettings& settings, Conversion& conversion)
      : source_(source),
        format_(source.format()),
        channel_(settings.channel),
        quantiser_(settings.dither && !PassesThrough(format_, settings)),
        conversion_(conversion) {}

  bool Run(std::string& reason) {
    if (format_.rate != static_cast<int>(kit::kCanonicalRate)) {
      resampler_ = std::make_unique<Resampler>();
      if (!resampler_->Start(format_.rate, reason)) return false;
    }
    conversion_.bytes.assign(kit::kCanonicalHeaderBytes, '\0');
    ReserveOutput();
    const size_t chunk = ChunkFrames();
    std::vector<double> interleaved(chunk * static_cast<size_t>(format_.channels));
    std::vector<double> mono(chunk);
    size_t got;
    while ((got = source_.Read(interleaved.data(), chunk)) > 0) {
      conversion_.frames += got;
      MixDown(interleaved.data(), got, format_.channels, channel_, mono.data());
      if (!Put(mono.data(), got, reason)) return false;
    }
    if (!source_.EndedWhole(reason) || !Put(nullptr, 0, reason)) return false;
    if (conversion_.frames == 0) {
      reason = "holds no samples";
      return false;
    }
    Finish();
    return true;
  }

 private:
  size_t ChunkFrames() const {
    const uint64_t rate = static_cast<uint64_t>(format_.rate);
    const uint64_t by_input = kChunkSamples / static_cast<uint64_t>(format_.channels);
    const uint64_t by_output = kChunkSamples * rate / kit::kCanonicalRate;
    return static_cast<size_t>(std::max<uint64_t>(1, std::min(by_input, by_output)));
  }

  // Room for the whole output at once: growing by steps would, for a moment,
  // hold it about twice.
  void ReserveOutput() {
    const int64_t declared = source_.declared_frames();
    if (declared <= 0) return;
    const uint64_t samples =
        CanonicalLength(uint64_t(declared), static_cast<uint32_t>(format_.rate));
    if (samples <= kMaxSamples)
      conversion_.bytes.reserve(kit::kCanonicalHeaderBytes + samples * kit::kCanonicalSampleBytes);
  }

  // Mono input samples (none: the end) on through the resampler to 16 bits.
  bool Put(const double* mono, size_t count, std::string& reason) {
    const double* out = mono;
    if (resampler_) {
      resampled_.clear();
      const bool resampled = mono != nullptr ? resampler_->Process(mono, count, resampled_, reason)
                                             : resampler_->Flush(resampled_, reason);
      if (!resampled) return false;
      out = resampled_.data();
      count = resampled_.size();
    }
    quantiser_.Add(out, count, conversion_.bytes);
    if (conversion_.bytes.size() - kit::kCanonicalHeaderBytes > kit::kMaxCanonicalDataBytes) {
      reason = "too long for a WAVE file at 11025 Hz (more than " + std::to_string(kMaxSamples) +
               " samples)";
      return false;
    }
    return true;
  }

  // Exactly the length the rates give, then the header in front.
  void Finish() {
    const uint64_t samples =
        CanonicalLength(conversion_.frames, static_cast<uint32_t>(format_.rate));
    const uint64_t data_bytes = samples * kit::kCanonicalSampleBytes;
    conversion_.bytes.resize(kit::kCanonicalHeaderBytes + data_bytes, '\0');
    const kit::CanonicalHeader header = kit::CanonicalWaveHeader(static_cast<uint32_t>(data_bytes));
    std::memcpy(&conversion_.bytes[0], header.data(), header.size());
    conversion_.clipped = quantiser_.clipped();
  }

  SoundSource& source_;
  const SoundFormat& format_;
  int channel_;
  SampleQuantiser quantiser_;
  Conversion& conversion_;
  std::unique_ptr<Resampler> resampler_;
  std::vector<double> resampled_;
};

}  // namespace

uint64_t CanonicalLength(uint64_t frames, uint32_t rate) {
  const unsigned __int128 scaled = static_cast<unsigned __int128>(frames) * kit::kCanonicalRate;
  return static_cast<uint64_t>((2 * scaled + rate) / (2 * static_cast<unsigned __int128>(rate)));
}

namespace {

// The source is open; its channel is checked, then it is converted whole.
bool ConvertSource(SoundSource& source, const ConversionSettings& settings,
                   Conversion& conversion, std::string& reason) {
  conversion.source = source.format();
  const int channels = conversion.source.channels;
  if (settings.channel > channels) {
    reason = "has " + std::to_string(channels) + (channels == 1 ? " channel" : " channels") +
             ", so no channel " + std::to_string(settings.channel);
    return false;
  }
  return Converter(source, settings, conversion).Run(reason);
}

}  // namespace

bool ConvertRecording(const std::string& path, const ConversionSettings& settings,
                      Conversion& conversion, std::string& reason) {
  conversion = Conversion{};
  SoundSource source;
  return source.Open(path, reason) && ConvertSource(source, settings, conversion, reason);
}

bool ConvertRecordingBytes(const void* bytes, size_t size, const ConversionSettings& settings,
                           Conversion& conversion, std::string& reason) {
  conversion = Conversion{};
  SoundSource source;
  return source.OpenBytes(bytes, size, reason) &&
         ConvertSource(source, settings, conversion, reason);
}

}  // namespace recording
