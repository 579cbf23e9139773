// Every major format libsndfile writes here, written by it: each is
// recognised by name, except those with no header of their own to see.

#include <gtest/gtest.h>
#include <sndfile.h>

#include <map>
#include <string>
#include <vector>

#include "recording/format_recognition.h"
#include "tests/platform/temp_directory.h"
#include "tests/recording/hand_made_headers.h"
#include "tests/recording/sound_files.h"

namespace prep_test {
namespace {

using recording::Recognition;
using recording::RecordingKind;

// What each major format is recognised as; "" for plain samples.
const std::map<int, std::string> kExpected = {
    {SF_FORMAT_WAV, ""},  // the canonical form itself
    {SF_FORMAT_AIFF, "AIFF"},
    {SF_FORMAT_AU, "Sun AU"},
    {SF_FORMAT_RAW, ""},  // samples and nothing else
    {SF_FORMAT_PAF, "Ensoniq PARIS"},
    {SF_FORMAT_SVX, "Amiga 16SV"},
    {SF_FORMAT_NIST, "NIST SPHERE"},
    {SF_FORMAT_VOC, "Creative VOC"},
    {SF_FORMAT_IRCAM, "IRCAM"},
    {SF_FORMAT_W64, "Wave64"},
    {SF_FORMAT_MAT4, "MATLAB 4"},
    {SF_FORMAT_MAT5, "MATLAB 5"},
    {SF_FORMAT_PVF, "PVF"},
    {SF_FORMAT_XI, "FastTracker XI"},
    // Twelve bytes of binary fields and no signature: samples could carry them.
    {SF_FORMAT_HTK, ""},
    {SF_FORMAT_SDS, "MIDI sample dump"},
    {SF_FORMAT_AVR, "AVR"},
    {SF_FORMAT_WAVEX, "WAV (extensible)"},
    {SF_FORMAT_SD2, ""},  // its header lives in a resource fork, not in the file
    {SF_FORMAT_FLAC, "FLAC"},
    {SF_FORMAT_CAF, "CAF"},
    {SF_FORMAT_WVE, "Psion WVE"},
    {SF_FORMAT_OGG, "Ogg Vorbis"},
    // Two bytes and a name: samples could carry them.
    {SF_FORMAT_MPC2K, ""},
    {SF_FORMAT_RF64, "RF64"},
    {SF_FORMAT_MPEG, "MP3"},
};

// What WriteTone leaves behind: the whole file as read back from disk, and a text such as "name at
// 11025" that serves the failure messages.
struct Written {
  std::string bytes;
  std::string subtype;
};

// A short tone at 11025 Hz mono 16-bit where the format allows it, else at
// the first rate and subtype it takes.
bool WriteTone(const TempDirectory& dir, int major, Written& written) {
  // The subtypes are asked of the library at run time, so the candidates follow the libsndfile in
  // use. 16-bit PCM is put in front to be tried first; meeting it again in the library's own list
  // does no harm, as it comes up a second time at a rate where it has already failed.
  int subtypes = 0;
  sf_command(nullptr, SFC_GET_FORMAT_SUBTYPE_COUNT, &subtypes, sizeof subtypes);
  std::vector<int> candidates = {SF_FORMAT_PCM_16};
  for (int i = 0; i < subtypes; ++i) {
    SF_FORMAT_INFO info{};
    // SFC_GET_FORMAT_SUBTYPE uses this field both ways: it takes an index in and puts the
    // subtype's format code in its place. The index has to be set afresh for each call.
    info.format = i;
    sf_command(nullptr, SFC_GET_FORMAT_SUBTYPE, &info, sizeof info);
    candidates.push_back(info.format);
  }
  // The rate is the outer loop, so every subtype is tried at 11025 before any is tried at 8000. A
  // format that refuses 16-bit PCM at 11025 but takes another subtype there is thus written at
  // 11025, not as 16-bit at a later rate.
  for (const int rate : {11025, 8000, 16000, 44100, 48000}) {
    for (const int subtype : candidates) {
      SF_INFO check{};
      check.samplerate = rate;
      check.channels = 1;
      check.format = major | subtype;
      // The check costs no file and drops pairs the library rules out. A pair that passes can
      // still fail in the writing, and then the search simply goes on to the next.
      if (!sf_format_check(&check)) continue;
      // The length follows the rate: rate / 2 is 5512 at 11025 and 24000 at 48000. Each attempt
      // uses the same name, and the file is read back right after the first one that succeeds.
      if (!WriteSound(dir / "tone", major | subtype, rate, 1, Sine(rate / 2, 440, rate, 0.5)))
        continue;
      // Here the field holds a format code, not an index: SFC_GET_FORMAT_INFO looks up the name
      // that belongs to a code.
      SF_FORMAT_INFO info{};
      info.format = subtype;
      sf_command(nullptr, SFC_GET_FORMAT_INFO, &info, sizeof info);
      written = {dir.Read("tone"), std::string(info.name) + " at " + std::to_string(rate)};
      return true;
    }
  }
  // Reached when no pair of rate and subtype was both accepted and written; the caller's Written
  // is then unchanged.
  return false;
}

// Gives recognition the start of a file, 65536 bytes at most, and a shorter file whole. Every test
// here goes through it, so none of them can pass on the strength of bytes further in.
Recognition Recognise(const std::string& bytes) {
  const size_t count = std::min<size_t>(bytes.size(), 65536);
  return recording::RecogniseRecording(reinterpret_cast<const uint8_t*>(bytes.data()), count);
}

// The loop runs over the library's formats and looks each one up in the table, so a libsndfile
// that gains a format fails here with that format's name until the table says what to expect.
TEST(WrittenFormats, EveryMajorFormatIsRecognised) {
  int majors = 0;
  sf_command(nullptr, SFC_GET_FORMAT_MAJOR_COUNT, &majors, sizeof majors);
  // If the query failed, the count would stay 0 and the loop would pass without testing anything.
  // At least 21 formats are required.
  ASSERT_GT(majors, 20);
  TempDirectory dir;
  for (int i = 0; i < majors; ++i) {
    SF_FORMAT_INFO info{};
    // Index in, format code out, as with the subtypes in WriteTone; the code is what kExpected is
    // keyed by.
    info.format = i;
    sf_command(nullptr, SFC_GET_FORMAT_MAJOR, &info, sizeof info);
    const auto expected = kExpected.find(info.format);
    // This has to stop the test, not just record a failure, because the lines below dereference
    // the iterator.
    ASSERT_NE(expected, kExpected.end()) << "a format new to this test: " << info.name;
    Written written;
    ASSERT_TRUE(WriteTone(dir, info.format, written)) << info.name;
    const Recognition r = Recognise(written.bytes);
    const std::string label = std::string(info.name) + ", " + written.subtype;
    EXPECT_EQ(r.format, expected->second) << label;
    // A name and the wish to convert go together: "Sun AU" must come with convert set, and the
    // empty name of raw samples with convert clear.
    EXPECT_EQ(r.convert, !expected->second.empty()) << label;
  }
}

// The forms a major format takes besides its default: other byte orders,
// other codecs, other subtypes.
TEST(WrittenFormats, EveryByteOrderAndCodecIsRecognised) {
  // The name can change with the form, which the test of defaults can't show: AIFF becomes
  // "AIFF-C" for float or little-endian samples, 16SV becomes 8SVX at 8 bits, and a WAV file that
  // is otherwise plain samples gets a name once it is big-endian.
  const struct {
    const char* label;
    int format;
    int rate;
    const char* name;
  } cases[] = {
      {"little-endian AU", SF_FORMAT_AU | SF_FORMAT_PCM_16 | SF_ENDIAN_LITTLE, 11025, "Sun AU"},
      {"big-endian IRCAM", SF_FORMAT_IRCAM | SF_FORMAT_PCM_16 | SF_ENDIAN_BIG, 11025, "IRCAM"},
      {"little-endian PARIS", SF_FORMAT_PAF | SF_FORMAT_PCM_16 | SF_ENDIAN_LITTLE, 11025,
       "Ensoniq PARIS"},
      {"big-endian MATLAB 4", SF_FORMAT_MAT4 | SF_FORMAT_PCM_16 | SF_ENDIAN_BIG, 11025, "MATLAB 4"},
      {"big-endian MATLAB 5", SF_FORMAT_MAT5 | SF_FORMAT_PCM_16 | SF_ENDIAN_BIG, 11025, "MATLAB 5"},
      {"big-endian WAVE", SF_FORMAT_WAV | SF_FORMAT_PCM_16 | SF_ENDIAN_BIG, 11025,
       "big-endian WAVE"},
      {"8-bit IFF", SF_FORMAT_SVX | SF_FORMAT_PCM_S8, 11025, "Amiga 8SVX"},
      {"float AIFF", SF_FORMAT_AIFF | SF_FORMAT_FLOAT, 11025, "AIFF-C"},
      {"little-endian AIFF", SF_FORMAT_AIFF | SF_FORMAT_PCM_16 | SF_ENDIAN_LITTLE, 11025, "AIFF-C"},
      {"Opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, 48000, "Ogg Opus"},
      {"Vorbis", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, "Ogg Vorbis"},
      {"MP3 at 44.1 kHz", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, "MP3"},
      {"MP3 at 22.05 kHz", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 22050, "MP3"},
      {"RF64 of float", SF_FORMAT_RF64 | SF_FORMAT_FLOAT, 48000, "RF64"},
      {"Wave64 of float", SF_FORMAT_W64 | SF_FORMAT_FLOAT, 48000, "Wave64"},
      {"CAF of A-law", SF_FORMAT_CAF | SF_FORMAT_ALAW, 8000, "CAF"},
  };
  TempDirectory dir;
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteSound(dir / "tone", c.format, c.rate, 1, Sine(c.rate / 2, 440, c.rate, 0.5)))
        << c.label;
    // The comparison is with the name alone, and the label tells apart cases that expect the same
    // one, such as the two MP3 rates.
    EXPECT_EQ(Recognise(dir.Read("tone")).format, c.name) << c.label;
  }
}

TEST(WrittenFormats, Mp3WithAndWithoutATag) {
  TempDirectory dir;
  ASSERT_TRUE(WriteSound(dir / "a.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2,
                         Sine(44100, 440, 44100, 0.5)));
  const std::string stream = dir.Read("a.mp3");
  // compare gives 0 when the first three bytes are "ID3". The stream must start without a tag, or
  // the first case below would not be the untagged one and the others would carry two.
  ASSERT_NE(stream.compare(0, 3, "ID3"), 0) << "libsndfile wrote a tag of its own";
  // The last tag leaves the frames beyond the bytes recognition looks at.
  for (const std::string& tagged :
       {stream, recording::Id3Tag(3, 0, 2000) + stream, recording::Id3Tag(4, 0, 65000) + stream}) {
    const Recognition r = Recognise(tagged);
    EXPECT_EQ(r.kind, RecordingKind::kOtherFormat);
    EXPECT_EQ(r.format, "MP3");
  }
}

TEST(WrittenFormats, WaveOfOtherRatesAndForms) {
  // The cases depart from the canonical form one step at a time: two channels, then another rate,
  // then the same rate, channel count and 16-bit samples under an extensible header. That fourth
  // case shows that the form of the header is enough to make it kOtherWaveHeader.
  const struct {
    const char* label;
    int format;
    int rate;
    int channels;
    RecordingKind kind;
  } cases[] = {
      {"canonical", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 11025, 1, RecordingKind::kSamples},
      {"stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 11025, 2, RecordingKind::kOtherWaveHeader},
      {"44.1 kHz", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, RecordingKind::kOtherWaveHeader},
      {"extensible canonical", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 11025, 1,
       RecordingKind::kOtherWaveHeader},
      {"extensible float", SF_FORMAT_WAVEX | SF_FORMAT_FLOAT, 48000, 2,
       RecordingKind::kOtherWaveHeader},
  };
  TempDirectory dir;
  for (const auto& c : cases) {
    // Every case writes to the same path, so a failed write must end the test before the previous
    // case's file is read in its place.
    ASSERT_TRUE(WriteSound(dir / "a.wav", c.format, c.rate, c.channels,
                           Sine(c.rate / 4, 440, c.rate, 0.5)))
        << c.label;
    EXPECT_EQ(Recognise(dir.Read("a.wav")).kind, c.kind) << c.label;
  }
}

}  // namespace
}  // namespace prep_test
