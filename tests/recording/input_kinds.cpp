/*
 * A fixed table describes each kind of recording, and the functions after it derive a file name, a
 * length and a written tone from one row. WriteTone makes one sine at the row's own rate and
 * passes it with the row's format to WriteSound, which repeats it on each channel. Nothing is kept
 * between calls but the table itself, so rows can be written in any order.
 */
#include "tests/recording/input_kinds.h"

#include <sndfile.h>

#include <cmath>

#include "tests/recording/sound_files.h"

namespace prep_test {

const std::vector<InputKind>& InputKinds() {
  // Built on the first call and kept until the program ends, so references to its rows stay valid.
  // A lossless row asks for 90 dB and the exact level; the 8-bit row asks for 45 dB and the lossy
  // codecs for 30, both without the level.
  static const std::vector<InputKind> kinds = {
      {"Wav16At44k1Mono", ".wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, kLossless, true},
      {"Wav24At48kStereo", ".wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 48000, 2, kLossless, true},
      {"WavFloatAt48kStereo", ".wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 2, kLossless, true},
      {"WavFloatAt22k05ThreeChannels", ".wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 22050, 3,
       kLossless, true},
      {"Wav8At44k1Mono", ".wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 44100, 1, 45.0, false},
      {"WavexDoubleAt96k", ".wav", SF_FORMAT_WAVEX | SF_FORMAT_DOUBLE, 96000, 2, kLossless, true},
      {"W64Int32At22k05", ".w64", SF_FORMAT_W64 | SF_FORMAT_PCM_32, 22050, 1, kLossless, true},
      {"Rf64At8k", ".rf64", SF_FORMAT_RF64 | SF_FORMAT_PCM_16, 8000, 1, kLossless, true},
      {"Aiff16At44k1Stereo", ".aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 44100, 2, kLossless, true},
      {"CafFloatAt32k", ".caf", SF_FORMAT_CAF | SF_FORMAT_FLOAT, 32000, 1, kLossless, true},
      {"Flac16At44k1Stereo", ".flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 2, kLossless, true},
      {"Flac24At48kStereo", ".flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 48000, 2, kLossless, true},
      {"OggVorbisAt44k1Stereo", ".ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 30.0, false},
      {"OggVorbisAt32kMono", ".ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 32000, 1, 30.0, false},
      {"OggOpusAt48kStereo", ".opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, 48000, 2, 30.0, false},
      {"OggOpusAt16kMono", ".opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, 16000, 1, 30.0, false},
      {"Mp3At44k1Stereo", ".mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2, 30.0, false},
      {"Mp3At48kMono", ".mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 48000, 1, 30.0, false},
      {"Mp3At22k05Stereo", ".mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 22050, 2, 30.0,
       false},
  };
  return kinds;
}

// Labels must stay distinct, since the kinds may share one directory: several rows have the same
// extension.
std::string FileName(const InputKind& kind) { return std::string(kind.label) + kind.extension; }

// At 8000 Hz this is 16037 frames, at 44100 Hz 88237.
size_t ToneFrames(const InputKind& kind) { return size_t(kind.rate) * 2 + 37; }

// Decibels of amplitude divide by 20, so -1 dB is about 0.891 of full scale.
double ToneAmplitude() { return std::pow(10.0, -1.0 / 20); }

bool WriteTone(const std::string& path, const InputKind& kind) {
  return WriteSound(path, kind.format, kind.rate, kind.channels,
                    Sine(ToneFrames(kind), kToneHz, kind.rate, ToneAmplitude()));
}

}  // namespace prep_test
