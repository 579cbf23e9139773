#include "recording/format_recognition.h"

#include <vector>

#include "recording/byte_fields.h"
#include "recording/file_head.h"
#include "recording/mpeg_audio.h"
#include "recording/signatures.h"
#include "recording/wave_notice.h"

namespace recording {
namespace {

std::optional<std::string> FormatOfStream(const Head& head) {
  if (auto name = SignedFormat(head)) return name;
  return MpegAudioChain(head);
}

// A tag of sane header says tagged audio follows; what follows names it, and
// an MP3 is by far the likeliest when it does not (a tag longer than the
// bytes, padding before the first frame).
std::optional<std::string> OtherFormat(const Head& head) {
  if (auto name = FormatOfStream(head)) return name;
  const std::optional<size_t> tag = Id3v2Length(head);
  if (!tag) return std::nullopt;
  if (head.Holds(*tag, 0)) {
    if (auto name = FormatOfStream(Head{head.bytes + *tag, head.count - *tag})) return name;
  }
  return "MP3";
}

// "an" before a vowel and before the initialisms read letter by letter.
const char* Article(const std::string& name) {
  const bool an = name.find_first_of("AEIOU") == 0 || name.compare(0, 2, "MP") == 0 ||
                  name.compare(0, 2, "M4") == 0 || name.compare(0, 2, "RF") == 0;
  return an ? "an" : "a";
}

}  // namespace

Recognition RecogniseRecording(const uint8_t* bytes, size_t count) {
  if (const std::optional<WaveHeader> wave = FindWaveHeader(bytes, count)) {
    if (IsCanonical(*wave)) return {};
    return {RecordingKind::kOtherWaveHeader, wave->extensible ? "WAV (extensible)" : "WAV", true};
  }
  if (std::optional<std::string> name = OtherFormat(Head{bytes, count}))
    return {RecordingKind::kOtherFormat, *name, true};
  return {};
}

Recognition RecogniseFile(const std::string& path) {
  std::vector<uint8_t> head;
  if (!ReadFileHead(path, head)) return {};
  return RecogniseRecording(head.data(), head.size());
}

std::optional<std::string> RecordingNotice(const uint8_t* bytes, size_t count) {
  const Recognition recognition = RecogniseRecording(bytes, count);
  switch (recognition.kind) {
    case RecordingKind::kSamples: return std::nullopt;
    case RecordingKind::kOtherWaveHeader: return WaveFormatNotice(bytes, count);
    case RecordingKind::kOtherFormat: break;
  }
  return std::string("Note: this is ") + Article(recognition.format) + " " + recognition.format +
         " recording, not 11025 Hz mono 16-bit samples; analysed as such samples from the "
         "first byte; convert it with zolvexprep.";
}

std::optional<std::string> RecordingNoticeOfFile(const platform::RawFile& file) {
  // One batch reads a head for every file: the room is kept.
  thread_local std::vector<uint8_t> head;
  if (!ReadFileHead(file, head)) return std::nullopt;
  return RecordingNotice(head.data(), head.size());
}

}  // namespace recording
