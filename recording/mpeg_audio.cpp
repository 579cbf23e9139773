#include "recording/mpeg_audio.h"

#include <cstdint>

namespace recording {
namespace {

constexpr size_t kFrameHeaderBytes = 4;

// Versions by their two header bits: 0 is MPEG 2.5, 1 is reserved.
constexpr int kMpeg2 = 2, kMpeg1 = 3;
// Layers by their two header bits: 0 is reserved, 2 is layer II.
constexpr int kLayer3 = 1, kLayer1 = 3;

// Kilobits per second by bitrate index; index 0 (free) and 15 do not give a length.
constexpr uint16_t kMpeg1Rates[3][15] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // layer I
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // layer II
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // layer III
};
constexpr uint16_t kMpeg2Rates[2][15] = {
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},  // layer I
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},       // layers II, III
};
constexpr uint32_t kMpeg1SampleRates[3] = {44100, 48000, 32000};

struct FrameHeader {
  int version;
  int layer;
  int rate_index;
  size_t length;  // the whole frame, header included
};

std::optional<FrameHeader> ReadFrameHeader(const Head& head, size_t at) {
  if (!head.Holds(at, kFrameHeaderBytes)) return std::nullopt;
  const uint8_t* b = head.bytes + at;
  if (b[0] != 0xFF || (b[1] & 0xE0) != 0xE0) return std::nullopt;
  const int version = b[1] >> 3 & 3, layer = b[1] >> 1 & 3;
  const int bitrate_index = b[2] >> 4, rate_index = b[2] >> 2 & 3, padding = b[2] >> 1 & 1;
  const int emphasis = b[3] & 3;
  if (version == 1 || layer == 0 || bitrate_index == 0 || bitrate_index == 15 ||
      rate_index == 3 || emphasis == 2) {
    return std::nullopt;
  }
  const uint32_t bitrate =
      1000u * (version == kMpeg1 ? kMpeg1Rates[kLayer1 - layer][bitrate_index]
                                 : kMpeg2Rates[layer == kLayer1 ? 0 : 1][bitrate_index]);
  const uint32_t rate =
      kMpeg1SampleRates[rate_index] / (version == kMpeg1 ? 1 : version == kMpeg2 ? 2 : 4);
  size_t length;
  if (layer == kLayer1) {
    length = (12 * bitrate / rate + padding) * 4;
  } else {
    const uint32_t slots = layer == kLayer3 && version != kMpeg1 ? 72 : 144;
    length = slots * bitrate / rate + padding;
  }
  return FrameHeader{version, layer, rate_index, length};
}

}  // namespace

std::optional<std::string> MpegAudioChain(const Head& head) {
  const std::optional<FrameHeader> first = ReadFrameHeader(head, 0);
  if (!first) return std::nullopt;
  size_t at = first->length;
  for (int frame = 1; frame < kMpegChainFrames; ++frame) {
    const std::optional<FrameHeader> next = ReadFrameHeader(head, at);
    if (!next || next->version != first->version || next->layer != first->layer ||
        next->rate_index != first->rate_index) {
      return std::nullopt;
    }
    at += next->length;
  }
  return "MP" + std::to_string(4 - first->layer);  // layer bits 3, 2, 1: layers I, II, III
}

std::optional<size_t> MpegFrameLength(const Head& head, size_t at) {
  const std::optional<FrameHeader> frame = ReadFrameHeader(head, at);
  if (!frame) return std::nullopt;
  return frame->length;
}

std::optional<size_t> Id3v2Length(const Head& head) {
  constexpr size_t kTagHeaderBytes = 10;
  if (!head.Says(0, "ID3") || !head.Holds(0, kTagHeaderBytes)) return std::nullopt;
  const uint8_t* b = head.bytes;
  const int version = b[3], flags = b[5];
  // The flags each version defines; the others must be clear.
  const int unknown_flags = version == 2 ? 0x3F : version == 3 ? 0x1F : 0x0F;
  if (version < 2 || version > 4 || b[4] == 0xFF || (flags & unknown_flags) != 0)
    return std::nullopt;
  size_t size = 0;
  for (int i = 6; i < 10; ++i) {
    if (b[i] >= 0x80) return std::nullopt;
    size = size << 7 | b[i];
  }
  const bool footer = version == 4 && (flags & 0x10) != 0;
  return kTagHeaderBytes + size + (footer ? kTagHeaderBytes : 0);
}

}  // namespace recording
