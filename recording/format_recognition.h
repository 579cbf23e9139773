#pragma once
// What a file's first bytes say it is. The analysers read every file as
// 11025 Hz mono 16-bit samples from its first byte; a file that is plainly
// something else gets one notice line, and a tool that converts knows to
// convert it. Plain samples must never be taken for anything else, so only
// signatures raw samples cannot plausibly carry decide.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/raw_file.h"

namespace recording {

enum class RecordingKind {
  kSamples,          // no header, or the canonical RIFF/WAVE one: read as it is
  kOtherWaveHeader,  // a RIFF/WAVE header that says something else
  kOtherFormat,      // a recording in another format (FLAC, Ogg, MP3, AIFF, ...)
};

struct Recognition {
  RecordingKind kind = RecordingKind::kSamples;
  std::string format;    // "WAV", "FLAC", "Ogg Vorbis", "MP3", "AIFF-C", ...; empty for samples
  bool convert = false;  // converting it is the right thing
};

// From at most the first kFileHeadBytes (recording/file_head.h) of a file.
Recognition RecogniseRecording(const uint8_t* bytes, size_t count);
// The recognition of a file's first bytes; plain samples when it cannot be read.
Recognition RecogniseFile(const std::string& path);

// The line for a file that is not plain samples: the WAVE header notice
// (recording/wave_notice.h), or "Note: this is a FLAC recording, not 11025 Hz
// mono 16-bit samples; analysed as such samples from the first byte; convert
// it with zolvexprep."; nothing for plain samples.
std::optional<std::string> RecordingNotice(const uint8_t* bytes, size_t count);
// The notice for the first bytes of an open file, read by position (which
// may move it, on Windows); nothing when they cannot be read.
std::optional<std::string> RecordingNoticeOfFile(const platform::RawFile& file);

}  // namespace recording
