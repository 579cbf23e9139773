// Recognition from hand-made headers: each kind of signature, the near
// misses that must stay plain samples, cuts at every length, and the texts.

#include "recording/format_recognition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/raw_file.h"
#include "tests/analysis/wave_bytes.h"
#include "tests/platform/temp_directory.h"
#include "tests/recording/hand_made_headers.h"

namespace recording {
namespace {

using analysis::FormatBody;
using analysis::Wave;

Recognition Recognise(const std::string& bytes) {
  // A heap block of exactly these bytes: a read past them shows under the sanitizer.
  const std::vector<uint8_t> exact(bytes.begin(), bytes.end());
  return RecogniseRecording(exact.data(), exact.size());
}

std::optional<std::string> NoticeOf(const std::string& bytes) {
  return RecordingNotice(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// One row of the two tables below. The bytes are a std::string because many headers contain zero
// bytes, which would end a C string early.
struct FormatCase {
  const char* what;
  std::string bytes;
  const char* format;  // nullptr: plain samples
};

TEST(FormatRecognition, NamesEachSignature) {
  // Zeros after a short header keep a case from being settled by the input running out.
  const std::string tail(600, '\0');
  // Literals with zero bytes inside are given their length, 12 for the CAF header. "\x7F" stands
  // apart from "FLAC" because the F would otherwise be read as another hex digit. What follows an
  // ID3 tag decides the name, so FLAC behind a tag is FLAC; a tag that runs past the bytes is
  // still taken for MP3. The footer announced by flag 0x10 adds 10 bytes that the tag's size does
  // not count, so they too must be skipped to reach the frames.
  const FormatCase cases[] = {
      {"FLAC", FlacHead() + tail, "FLAC"},
      {"Ogg Vorbis", OggFirstPage("\x01vorbis") + tail, "Ogg Vorbis"},
      {"Ogg Opus", OggFirstPage("OpusHead") + tail, "Ogg Opus"},
      {"FLAC in Ogg", OggFirstPage("\x7F" "FLAC") + tail, "Ogg FLAC"},
      {"Speex", OggFirstPage("Speex   ") + tail, "Ogg Speex"},
      {"unknown Ogg codec", OggFirstPage("\x80theora") + tail, "Ogg"},
      {"MPEG-1 layer III frames", MpegFrames(kMp3Header, kMpegChainFrames), "MP3"},
      {"MPEG-2.5 layer III frames", MpegFrames(kMpeg25Header, kMpegChainFrames), "MP3"},
      {"MPEG-1 layer II frames", MpegFrames(kMp2Header, kMpegChainFrames), "MP2"},
      {"ID3v2.3 then frames", Id3Tag(3, 0, 300) + MpegFrames(kMp3Header, 5), "MP3"},
      {"ID3v2.4 with a footer then frames",
       Id3Tag(4, 0x10, 200) + std::string(10, 'F') + MpegFrames(kMp3Header, 5), "MP3"},
      {"ID3v2.2 tag longer than the bytes", Id3Tag(2, 0, 100000), "MP3"},
      {"ID3 then FLAC", Id3Tag(3, 0, 50) + FlacHead() + tail, "FLAC"},
      {"AIFF", "FORM" + Be32(100) + "AIFFCOMM" + tail, "AIFF"},
      {"AIFF-C", "FORM" + Be32(100) + "AIFCFVER" + tail, "AIFF-C"},
      {"RF64", "RF64" + Le32(0xFFFFFFFF) + "WAVEds64" + tail, "RF64"},
      {"BW64", "BW64" + Le32(0xFFFFFFFF) + "WAVEds64" + tail, "BW64"},
      {"CAF", std::string("caff\0\x01\0\0desc", 12) + tail, "CAF"},
      {"Sun AU", ".snd" + Be32(24) + Be32(1000) + Be32(3) + Be32(8000) + Be32(1) + tail, "Sun AU"},
      {"little-endian AU", "dns." + Le32(28) + Le32(1000) + Le32(3) + Le32(8000) + Le32(2) + tail,
       "Sun AU"},
      {"NIST SPHERE", "NIST_1A\n   1024\n" + tail, "NIST SPHERE"},
      {"ISO media", Be32(24) + "ftypisom" + tail, "MP4"},
      {"M4A", Be32(32) + "ftypM4A " + tail, "M4A"},
      {"WebM", std::string("\x1A\x45\xDF\xA3\x9F\x42\x86\x81\x01\x42\x82\x84webm", 16) + tail,
       "WebM"},
      {"WavPack", "wvpk" + Le32(1000) + Le16(0x410) + tail, "WavPack"},
  };
  for (const FormatCase& c : cases) {
    const Recognition r = Recognise(c.bytes);
    EXPECT_EQ(r.kind, RecordingKind::kOtherFormat) << c.what;
    EXPECT_EQ(r.format, c.format) << c.what;
    EXPECT_TRUE(r.convert) << c.what;
  }
}

TEST(FormatRecognition, NearMissesStayPlainSamples) {
  const std::string tail(600, '\0');
  std::string flac_other_block = FlacHead();
  // Byte 4 follows the "fLaC" mark and holds the type of the first metadata block; STREAMINFO,
  // which must come first, is type 0.
  flac_other_block[4] = 4;  // a VORBIS_COMMENT first
  std::string ogg_version_1 = OggFirstPage("\x01vorbis");
  // Byte 4 of an Ogg page is the stream structure version, for which 0 is the defined value.
  ogg_version_1[4] = 1;
  std::string ogg_bad_flags = OggFirstPage("\x01vorbis");
  // Byte 5 holds the page's flags, defined for 0x01, 0x02 and 0x04; 0x08 is the lowest bit without
  // a meaning.
  ogg_bad_flags[5] = 0x08;
  std::string mpeg_rate_changes = MpegFrames(kMp3Header, kMpegChainFrames);
  // Frames here are 417 bytes long, so 417 * 2 + 2 = 836 is the third byte of the third frame,
  // which holds the bitrate and the sample rate. 0x94 is 1001 01 00 in bits, and the 01 is the
  // index of 48 kHz.
  mpeg_rate_changes[417 * 2 + 2] = char(0x94);  // 48 kHz in the third frame
  std::string mpeg_off_by_one = MpegFrames(kMp3Header, kMpegChainFrames);
  // The extra byte at 1251 moves the fourth frame to 1252, one past where the length of the third
  // says it starts, which breaks the chain.
  mpeg_off_by_one.insert(417 * 3, 1, '\0');
  std::string id3_bad_size = Id3Tag(3, 0, 300) + MpegFrames(kMp3Header, 5);
  // Byte 7 is the second of the four size bytes, each of which carries seven bits and must have
  // its top bit clear.
  id3_bad_size[7] = char(0x80);
  // Each row spoils one thing in a header that otherwise would do. The Ogg page is cut at 26
  // bytes, one short of its fixed 27-byte part. The .snd offset of 8 points into the header's own
  // 24 bytes. Five MPEG frames alone are named MP3, but behind a tag that is refused they do not
  // rescue the input.
  const FormatCase cases[] = {
      {"fLaC without STREAMINFO first", flac_other_block + tail, nullptr},
      {"fLaC alone", "fLaC", nullptr},
      {"Ogg of version 1", ogg_version_1 + tail, nullptr},
      {"Ogg with undefined header bits", ogg_bad_flags + tail, nullptr},
      {"Ogg page header cut short", OggFirstPage("\x01vorbis").substr(0, 26), nullptr},
      {"three MPEG frames only", MpegFrames(kMp3Header, kMpegChainFrames - 1), nullptr},
      {"MPEG frames changing rate", mpeg_rate_changes, nullptr},
      {"MPEG frames a byte apart", mpeg_off_by_one, nullptr},
      {"MPEG frames of a free bitrate", MpegFrames(kFreeBitrateHeader, kMpegChainFrames), nullptr},
      {"ID3 of version 5", Id3Tag(5, 0, 300) + MpegFrames(kMp3Header, 5), nullptr},
      {"ID3 with an undefined flag", Id3Tag(3, 0x01, 300) + MpegFrames(kMp3Header, 5), nullptr},
      {"ID3 with a size byte of 0x80", id3_bad_size, nullptr},
      {"FORM of another kind", "FORM" + Be32(100) + "ILBMBMHD" + tail, nullptr},
      {"RIFF of another kind", "RIFF" + Le32(100) + "AVI LIST" + tail, nullptr},
      {"caff of version 2", std::string("caff\0\x02\0\0desc", 12) + tail, nullptr},
      {".snd of no channels",
       ".snd" + Be32(24) + Be32(1000) + Be32(3) + Be32(8000) + Be32(0) + tail, nullptr},
      {".snd with a data offset inside its header",
       ".snd" + Be32(8) + Be32(1000) + Be32(3) + Be32(8000) + Be32(1) + tail, nullptr},
      {"ftyp with a brand of control bytes", Be32(24) + "ftyp\x01\x02\x03\x04" + tail, nullptr},
      {"ftyp box of an odd size", Be32(23) + "ftypisom" + tail, nullptr},
      {"wvpk of an unknown version", "wvpk" + Le32(1000) + Le16(0x999) + tail, nullptr},
  };
  for (const FormatCase& c : cases) {
    const Recognition r = Recognise(c.bytes);
    // The format column plays no part here: the kind decides, and the format found is only printed
    // to show what a wrong match took the bytes for.
    EXPECT_EQ(r.kind, RecordingKind::kSamples) << c.what << ": " << r.format;
    EXPECT_FALSE(r.convert) << c.what;
    // The notice must agree with the recognition, or plain samples would be reported as a
    // recording to convert.
    EXPECT_EQ(NoticeOf(c.bytes), std::nullopt) << c.what;
  }
}

// Whatever point a signature is cut at, recognition reads nothing past the
// bytes; a cut before its decisive fields leaves plain samples.
TEST(FormatRecognition, EveryCutOfAHeaderIsReadSafely) {
  const std::string headers[] = {FlacHead(), OggFirstPage("OpusHead"),
                                 Id3Tag(4, 0x10, 40) + MpegFrames(kMp3Header, 5),
                                 ".snd" + Be32(24) + Be32(1000) + Be32(3) + Be32(8000) + Be32(1),
                                 std::string("\x1A\x45\xDF\xA3\x9F\x42\x86\x81\x01\x42\x82\x88"
                                             "matroska", 20)};
  for (const std::string& header : headers) {
    // The results are dropped on purpose: the loop is there for the reads, which Recognise
    // confines to a block of exactly the cut's size. It runs from 0, where the vector is empty and
    // its data() may be null, up to the whole header.
    for (size_t length = 0; length <= header.size(); ++length) Recognise(header.substr(0, length));
    // Three bytes hold at most the start of a signature, or for ID3 the mark without version or
    // size, and that is not enough to name a format.
    EXPECT_EQ(Recognise(header.substr(0, 3)).kind, RecordingKind::kSamples);
    EXPECT_EQ(Recognise(header).kind, RecordingKind::kOtherFormat) << Recognise(header).format;
  }
}

// A canonical header counts as samples, since what it says is what the analysis assumes. The same
// format in an extensible header still asks for conversion. The last row ends at byte 30, inside
// the format chunk: it already says two channels, but the bits per sample at byte 34 are missing,
// so it stays plain samples.
TEST(FormatRecognition, WaveHeadersByWhatTheySay) {
  const struct {
    const char* what;
    std::string bytes;
    RecordingKind kind;
    const char* format;
  } cases[] = {
      {"canonical", Wave(FormatBody(1, 1, 11025, 16), "data"), RecordingKind::kSamples, ""},
      {"stereo", Wave(FormatBody(1, 2, 11025, 16), "data"), RecordingKind::kOtherWaveHeader, "WAV"},
      {"extensible of the canonical format", ExtensibleWave(1, 1, 11025, 16),
       RecordingKind::kOtherWaveHeader, "WAV (extensible)"},
      {"extensible float", ExtensibleWave(3, 1, 11025, 32), RecordingKind::kOtherWaveHeader,
       "WAV (extensible)"},
      {"format cut short", Wave(FormatBody(1, 2, 11025, 16), "").substr(0, 30),
       RecordingKind::kSamples, ""},
  };
  for (const auto& c : cases) {
    const Recognition r = Recognise(c.bytes);
    EXPECT_EQ(r.kind, c.kind) << c.what;
    EXPECT_EQ(r.format, c.format) << c.what;
    // Conversion is advised for both other kinds and withheld only for plain samples.
    EXPECT_EQ(r.convert, c.kind != RecordingKind::kSamples) << c.what;
  }
}

// The caller passes the article along with the name, so the tests also fix the choice between "a"
// and "an", which goes by how the name is spoken: an MP3 and an RF64, but a FLAC and a CAF.
std::string Expected(const std::string& what) {
  return "Note: this is " + what +
         " recording, not 11025 Hz mono 16-bit samples; analysed as such samples from the "
         "first byte; convert it with zolvexprep.";
}

TEST(RecordingNotice, SaysWhatTheFileIs) {
  const std::string tail(600, '\0');
  EXPECT_EQ(NoticeOf(FlacHead() + tail), Expected("a FLAC"));
  EXPECT_EQ(NoticeOf(MpegFrames(kMp3Header, 5)), Expected("an MP3"));
  EXPECT_EQ(NoticeOf(OggFirstPage("\x01vorbis") + tail), Expected("an Ogg Vorbis"));
  EXPECT_EQ(NoticeOf("FORM" + Be32(100) + "AIFCFVER" + tail), Expected("an AIFF-C"));
  EXPECT_EQ(NoticeOf("RF64" + Le32(0xFFFFFFFF) + "WAVEds64" + tail), Expected("an RF64"));
  EXPECT_EQ(NoticeOf(std::string("caff\0\x01\0\0desc", 12) + tail), Expected("a CAF"));
  // The WAVE header's own notice, as it always read.
  EXPECT_EQ(NoticeOf(Wave(FormatBody(1, 2, 44100, 16), "data")),
            "Note: header says 44100 Hz, 2 channels, 16-bit PCM; analysed as 11025 Hz mono "
            "16-bit samples from the first byte; convert it with zolvexprep.");
  // The numbers are the canonical ones, so the text has to name the extensible header as the
  // reason. This row also fixes the singular "1 channel" against "2 channels" above.
  EXPECT_EQ(NoticeOf(ExtensibleWave(1, 1, 11025, 16)),
            "Note: header says 11025 Hz, 1 channel, 16-bit PCM in an extensible header; analysed "
            "as 11025 Hz mono 16-bit samples from the first byte; convert it with zolvexprep.");
  // Nothing is said when there is nothing to convert, and an empty input counts as such.
  EXPECT_EQ(NoticeOf(Wave(FormatBody(1, 1, 11025, 16), "data")), std::nullopt);
  EXPECT_EQ(NoticeOf(""), std::nullopt);
}

TEST(RecordingNoticeOfFile, ReadsTheFilesFirstBytes) {
  TempDirectory dir;
  // The filler byte 0x11 forms no signature, so the two files differ only in the FLAC header; the
  // .wav name of the second must not matter.
  dir.Write("take.flac", FlacHead() + std::string(70000, '\x11'));
  dir.Write("raw.wav", std::string(70000, '\x11'));
  // The result of OpenRead is ignored so that missing.flac reaches RecordingNoticeOfFile as a file
  // that never opened, which must give no notice.
  const auto notice_of = [&](const char* name) {
    platform::RawFile file;
    file.OpenRead(dir / name);
    return RecordingNoticeOfFile(file);
  };
  EXPECT_EQ(notice_of("take.flac"), Expected("a FLAC"));
  EXPECT_EQ(RecogniseFile(dir / "take.flac").format, "FLAC");
  EXPECT_EQ(notice_of("raw.wav"), std::nullopt);
  EXPECT_EQ(notice_of("missing.flac"), std::nullopt);
  // A file that cannot be opened gives the same kind as raw samples, so a caller cannot learn from
  // the kind whether the file was there.
  EXPECT_EQ(RecogniseFile(dir / "missing.flac").kind, RecordingKind::kSamples);
}

}  // namespace
}  // namespace recording
