/*
 * Checks the one-line notice given for a WAVE header that differs from the canonical format, and
 * the silence kept otherwise. Headers are built in memory from chunk helpers, passed through
 * NoticeOf and compared with the full text from Expected, or with nullopt where nothing should be
 * said. Two tables cover complete and unusable headers, a loop cuts one header at every length
 * before its format ends, and a last test goes through real files.
 */
#include "recording/wave_notice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/analysis/wave_bytes.h"
#include "tests/platform/temp_directory.h"
#include "tests/recording/hand_made_headers.h"

namespace recording {
namespace {

using analysis::Chunk;
using analysis::FormatBody;
using analysis::Riff;

// The 64 bytes of data are filler; only the format body varies between cases.
std::string Wave(const std::string& format_body) {
  return analysis::Wave(format_body, std::string(64, '\x11'));
}

std::optional<std::string> NoticeOf(const std::string& bytes) {
  return WaveFormatNotice(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Holds the fixed wording in one place, so a case gives only the part that depends on its header.
std::string Expected(const std::string& header_says) {
  return "Note: header says " + header_says +
         "; analysed as 11025 Hz mono 16-bit samples from the first byte; convert it with "
         "zolvexprep.";
}

// A notice of nullopt means that nothing may be said; `what` names the case when it fails.
struct NoticeCase {
  const char* what;
  std::string bytes;
  std::optional<std::string> notice;
};

TEST(WaveFormatNotice, SaysWhatAMismatchedHeaderHolds) {
  // An extensible header takes its format from the sub-format code only when the rest of the GUID
  // is the standard one. Replacing byte 30, inside the GUID's tail, leaves the outer tag 0xFFFE,
  // hence 65534. Extensible PCM gets a notice even at the canonical rate and width, and the LIST
  // chunk of 7 bytes checks that the pad byte after an odd size is skipped.
  const NoticeCase cases[] = {
      {"44.1 kHz stereo", Wave(FormatBody(1, 2, 44100, 16)),
       Expected("44100 Hz, 2 channels, 16-bit PCM")},
      {"8-bit", Wave(FormatBody(1, 1, 11025, 8)), Expected("11025 Hz, 1 channel, 8-bit PCM")},
      {"other rate", Wave(FormatBody(1, 1, 8000, 16)), Expected("8000 Hz, 1 channel, 16-bit PCM")},
      {"float", Wave(FormatBody(3, 1, 11025, 32)), Expected("11025 Hz, 1 channel, 32-bit float")},
      {"mu-law", Wave(FormatBody(7, 1, 8000, 8)), Expected("8000 Hz, 1 channel, 8-bit mu-law")},
      {"unnamed tag", Wave(FormatBody(85, 2, 44100, 0)),
       Expected("44100 Hz, 2 channels, 0-bit format tag 85")},
      {"extensible float", Wave(ExtensibleBody(3, 1, 11025, 32)),
       Expected("11025 Hz, 1 channel, 32-bit float")},
      {"extensible, own GUID", Wave(ExtensibleBody(1, 1, 11025, 16).replace(30, 1, "\x01")),
       Expected("11025 Hz, 1 channel, 16-bit format tag 65534")},
      {"fmt after LIST of odd size",
       Riff(Chunk("LIST", std::string(7, 'x')) + Chunk("fmt ", FormatBody(1, 2, 22050, 16))),
       Expected("22050 Hz, 2 channels, 16-bit PCM")},
      {"canonical", Wave(FormatBody(1, 1, 11025, 16)), std::nullopt},
      {"extensible PCM", Wave(ExtensibleBody(1, 1, 11025, 16)),
       Expected("11025 Hz, 1 channel, 16-bit PCM in an extensible header")},
      {"fmt chunk at the very end", Riff(Chunk("fmt ", FormatBody(1, 2, 44100, 16))),
       Expected("44100 Hz, 2 channels, 16-bit PCM")},
  };
  for (const NoticeCase& c : cases) EXPECT_EQ(NoticeOf(c.bytes), c.notice) << c.what;
}

TEST(WaveFormatNotice, NothingWithoutACompleteFormat) {
  // The two huge sizes catch 32-bit wraparound. 0xFFFFFFFF plus its pad byte wraps to 0, which
  // would land exactly on the fmt chunk behind it. 0xFFFFFFF7 plus the pad byte and the 8-byte
  // chunk header also wraps to 0, so a walk would stay on the same chunk for ever.
  const NoticeCase cases[] = {
      {"raw samples", std::string(4096, '\x7f'), std::nullopt},
      {"RIFF but not WAVE", "RIFF" + Le32(28) + "AVI " + Chunk("fmt ", FormatBody(1, 2, 44100, 16)),
       std::nullopt},
      {"fmt chunk too small", Riff(Chunk("fmt ", FormatBody(1, 2, 44100, 16).substr(0, 14))),
       std::nullopt},
      {"no fmt chunk", Riff(Chunk("data", std::string(100, '\0'))), std::nullopt},
      {"a chunk claiming 4 GiB before fmt",
       Riff("JUNK" + Le32(0xFFFFFFFF) + Chunk("fmt ", FormatBody(1, 2, 44100, 16))), std::nullopt},
      {"a chunk claiming 4 GiB - 9", Riff("JUNK" + Le32(0xFFFFFFF7) + std::string(40, '\0')),
       std::nullopt},
  };
  for (const NoticeCase& c : cases) EXPECT_EQ(NoticeOf(c.bytes), c.notice) << c.what;

  // Every cut of a mismatched header before its format ends says nothing.
  const std::string header = Wave(FormatBody(1, 2, 44100, 16));
  // The format ends at byte 36: 12 bytes of RIFF header, 8 of chunk header and 16 of format body.
  for (size_t length = 0; length < 36; ++length) {
    // A heap block of exactly these bytes: a read past them shows under the sanitizer.
    const std::vector<uint8_t> cut(header.begin(), header.begin() + length);
    // Called directly, not through NoticeOf, because a string keeps a terminating zero behind its
    // bytes and could hide a read one past the end.
    EXPECT_EQ(WaveFormatNotice(cut.data(), cut.size()), std::nullopt) << length;
  }
  // Exactly 36 bytes are enough, though the data chunk is gone and the sizes in the header promise
  // more.
  EXPECT_TRUE(NoticeOf(header.substr(0, 36)).has_value());
}

// A missing file and a directory give nullopt just as a canonical file does, so a caller can't
// tell an unreadable path from a matching header by this result.
TEST(WaveFormatNoticeOfFile, ReadsTheFilesFirstBytes) {
  TempDirectory dir;
  dir.Write("stereo.wav", Wave(FormatBody(1, 2, 44100, 16)));
  dir.Write("mono.wav", Wave(FormatBody(1, 1, 11025, 16)));
  EXPECT_EQ(WaveFormatNoticeOfFile(dir / "stereo.wav"),
            Expected("44100 Hz, 2 channels, 16-bit PCM"));
  EXPECT_EQ(WaveFormatNoticeOfFile(dir / "mono.wav"), std::nullopt);
  EXPECT_EQ(WaveFormatNoticeOfFile(dir / "missing.wav"), std::nullopt);
  EXPECT_EQ(WaveFormatNoticeOfFile(dir.path()), std::nullopt);
}

}  // namespace
}  // namespace recording
