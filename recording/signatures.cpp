#include "recording/signatures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace recording {
namespace {

using Name = std::optional<std::string>;

bool AllBelow(const Head& head, size_t at, size_t length, uint8_t limit) {
  if (!head.Holds(at, length)) return false;
  for (size_t i = at; i < at + length; ++i) {
    if (head.bytes[i] >= limit) return false;
  }
  return true;
}

// The first metadata block of a stream is always STREAMINFO, 34 bytes long.
Name Flac(const Head& h) {
  const bool streaminfo = h.Holds(4, 4) && (h.bytes[4] & 0x7F) == 0 && h.Be16(5) == 0 &&
                          h.bytes[7] == 34;
  return h.Says(0, "fLaC") && streaminfo ? Name("FLAC") : std::nullopt;
}

// A page of version 0 with only the three defined header-type bits; the
// first packet names the codec.
Name Ogg(const Head& h) {
  constexpr size_t kPageHeaderBytes = 27;
  if (!h.Says(0, "OggS") || !h.Holds(0, kPageHeaderBytes) || h.bytes[4] != 0 ||
      (h.bytes[5] & 0xF8) != 0) {
    return std::nullopt;
  }
  const size_t packet_at = kPageHeaderBytes + h.bytes[26];  // after the segment table
  const Head packet = h.Holds(packet_at, 0) ? Head{h.bytes + packet_at, h.count - packet_at}
                                            : Head{h.bytes, 0};
  if (packet.Says(0, "\x01vorbis")) return "Ogg Vorbis";
  if (packet.Says(0, "OpusHead")) return "Ogg Opus";
  if (packet.Says(0, "\x7F" "FLAC")) return "Ogg FLAC";
  if (packet.Says(0, "Speex   ")) return "Ogg Speex";
  return "Ogg";
}

// Interchange File Format forms of sound.
Name Iff(const Head& h) {
  if (!h.Says(0, "FORM")) return std::nullopt;
  if (h.Says(8, "AIFF")) return "AIFF";
  if (h.Says(8, "AIFC")) return "AIFF-C";
  if (h.Says(8, "8SVX")) return "Amiga 8SVX";
  if (h.Says(8, "16SV")) return "Amiga 16SV";
  return std::nullopt;
}

// The RIFF relatives that are not the plain RIFF/WAVE form.
Name WaveRelative(const Head& h) {
  if (!h.Says(8, "WAVE")) return std::nullopt;
  if (h.Says(0, "RF64")) return "RF64";
  if (h.Says(0, "BW64")) return "BW64";
  if (h.Says(0, "RIFX")) return "big-endian WAVE";
  return std::nullopt;
}

Name Wave64(const Head& h) {
  const bool riff = h.Says(0, "riff\x2E\x91\xCF\x11\xA5\xD6\x28\xDB\x04\xC1\x00\x00");
  const bool wave = h.Says(24, "wave\xF3\xAC\xD3\x11\x8C\xD1\x00\xC0\x4F\x8E\xDB\x8A");
  return riff && wave ? Name("Wave64") : std::nullopt;
}

Name Caf(const Head& h) {
  return h.Says(0, "caff") && h.Holds(4, 4) && h.Be16(4) == 1 && h.Be16(6) == 0 ? Name("CAF")
                                                                                 : std::nullopt;
}

// ".snd" (or "dns." when little-endian): data offset, data size, encoding,
// rate, channels.
Name SunAu(const Head& h) {
  const bool big = h.Says(0, ".snd");
  if ((!big && !h.Says(0, "dns.")) || !h.Holds(0, 24)) return std::nullopt;
  auto field = [&](size_t at) { return big ? h.Be32(at) : h.Le32(at); };
  const uint32_t offset = field(4), encoding = field(12), rate = field(16), channels = field(20);
  const bool sane = offset >= 24 && encoding >= 1 && encoding <= 32 && rate >= 1 &&
                    rate <= 1000000 && channels >= 1 && channels <= 1024;
  return sane ? Name("Sun AU") : std::nullopt;
}

// A magic number naming one of four machines, whose byte order the fields
// then take (VAX and MIPS little-endian, Sun and NeXT big-endian), a float
// rate, the channels and a known sample encoding.
Name Ircam(const Head& h) {
  if (!h.Holds(0, 16)) return std::nullopt;
  const uint32_t magic = (h.Le32(0) & 0xFFFF) == 0xA364 ? h.Le32(0) : h.Be32(0);
  const uint32_t machine = magic >> 16;
  if ((magic & 0xFFFF) != 0xA364 || machine < 1 || machine > 4) return std::nullopt;
  const bool big = machine == 2 || machine == 4;
  auto field = [&](size_t at) { return big ? h.Be32(at) : h.Le32(at); };
  const uint32_t rate_bits = field(4), channels = field(8), encoding = field(12);
  float rate;
  std::memcpy(&rate, &rate_bits, sizeof rate);
  const bool known_encoding = encoding == 1 || encoding == 2 || encoding == 3 || encoding == 4 ||
                              encoding == 8 || encoding == 0x10001 || encoding == 0x20001 ||
                              encoding == 0x40004;
  const bool sane = std::isfinite(rate) && rate >= 1 && rate <= 1e6f && channels >= 1 &&
                    channels <= 256 && known_encoding;
  return sane ? Name("IRCAM") : std::nullopt;
}

// A matrix called "samplerate" of one element leads every sound file of
// this kind; its header is five 32-bit fields in the writer's byte order.
Name Matlab4(const Head& h) {
  if (!h.Says(20, "samplerate\0")) return std::nullopt;
  for (const bool big : {false, true}) {
    auto field = [&](size_t at) { return big ? h.Be32(at) : h.Le32(at); };
    if (field(4) == 1 && field(8) == 1 && field(12) == 0 && field(16) == 11) return "MATLAB 4";
  }
  return std::nullopt;
}

// A system-exclusive dump header: F0 7E, channel, 01, sixteen 7-bit bytes, F7.
Name MidiSampleDump(const Head& h) {
  const bool framed = h.Holds(0, 21) && h.bytes[0] == 0xF0 && h.bytes[1] == 0x7E &&
                      h.bytes[2] < 0x80 && h.bytes[3] == 0x01 && h.bytes[20] == 0xF7;
  return framed && AllBelow(h, 4, 16, 0x80) ? Name("MIDI sample dump") : std::nullopt;
}

Name Paris(const Head& h) {
  const bool version_0 = h.Holds(4, 4) && h.Be32(4) == 0;
  return (h.Says(0, " paf") || h.Says(0, "fap ")) && version_0 ? Name("Ensoniq PARIS")
                                                               : std::nullopt;
}

// "2BIT", an 8-byte name, then mono or stereo (0 or -1) and 8 or 16 bits.
Name Avr(const Head& h) {
  if (!h.Says(0, "2BIT") || !h.Holds(12, 4)) return std::nullopt;
  const uint16_t channels = h.Be16(12), bits = h.Be16(14);
  return (channels == 0 || channels == 0xFFFF) && (bits == 8 || bits == 16) ? Name("AVR")
                                                                            : std::nullopt;
}

Name WavPack(const Head& h) {
  if (!h.Says(0, "wvpk") || !h.Holds(8, 2)) return std::nullopt;
  const uint16_t version = h.Le16(8);
  return version >= 0x402 && version <= 0x410 ? Name("WavPack") : std::nullopt;
}

// The EBML magic, then the document type within the first element.
Name Matroska(const Head& h) {
  if (!h.Says(0, "\x1A\x45\xDF\xA3")) return std::nullopt;
  const Head element{h.bytes, std::min<size_t>(h.count, 64)};
  for (size_t at = 4; at < element.count; ++at) {
    if (element.Says(at, "\x42\x82")) {  // DocType
      if (element.Says(at + 3, "webm")) return "WebM";
      if (element.Says(at + 3, "matroska")) return "Matroska";
    }
  }
  return std::nullopt;
}

// The ISO base media "ftyp" box first, of a sane size, with a printable brand.
Name IsoMedia(const Head& h) {
  if (!h.Says(4, "ftyp") || !h.Holds(8, 4)) return std::nullopt;
  const uint32_t size = h.Be32(0);
  for (size_t i = 8; i < 12; ++i) {
    if (h.bytes[i] < 0x20 || h.bytes[i] > 0x7E) return std::nullopt;
  }
  if (size < 16 || size > 4096 || size % 4 != 0) return std::nullopt;
  if (h.Says(8, "M4A ") || h.Says(8, "M4B ")) return "M4A";
  if (h.Says(8, "qt  ")) return "QuickTime";
  if (h.Says(8, "3gp") || h.Says(8, "3g2")) return "3GP";
  return "MP4";
}

// Formats whose opening text alone settles it.
Name Text(const Head& h) {
  struct Opening {
    const char* text;
    size_t length;
    const char* name;
  };
  static const Opening kOpenings[] = {
      {"NIST_1A\n", 8, "NIST SPHERE"},
      {"Creative Voice File\x1A", 20, "Creative VOC"},
      {"MATLAB 5.0 MAT-file", 19, "MATLAB 5"},
      {"PVF1\n", 5, "PVF"},
      {"PVF2\n", 5, "PVF"},
      {"Extended Instrument: ", 21, "FastTracker XI"},
      {"ALawSoundFile**", 15, "Psion WVE"},
      {"#!AMR\n", 6, "AMR"},
      {"#!AMR-WB\n", 9, "AMR-WB"},
  };
  for (const Opening& o : kOpenings) {
    if (h.Holds(0, o.length) && std::memcmp(h.bytes, o.text, o.length) == 0) return o.name;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> SignedFormat(const Head& head) {
  static Name (*const kRecognisers[])(const Head&) = {
      Flac, Ogg, Iff, WaveRelative, Wave64, Caf, SunAu, Ircam, Matlab4, MidiSampleDump,
      Paris, Avr, WavPack, Matroska, IsoMedia, Text};
  for (auto recognise : kRecognisers) {
    if (Name name = recognise(head)) return name;
  }
  return std::nullopt;
}

}  // namespace recording
