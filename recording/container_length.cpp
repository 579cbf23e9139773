/*
 * Walks a sound file's chunks, pages or frames by their headers to find the length it declares or
 * whether its stream stops early. Each walker asks Window for a few bytes at a position, reads a
 * size from them and steps on to the next header. DeclaredFrames and StreamCutShort pick the
 * walker by container and give it a new Window. A header that does not fit in the file ends the
 * walk, which means no answer for the chunk formats and a cut for Ogg.
 */
#include "recording/container_length.h"

#include <vector>

#include "recording/byte_fields.h"
#include "recording/mpeg_audio.h"

namespace recording {
namespace {

// The file's bytes through a window of a few kilobytes, so that walking a
// long file's pages or frames takes few reads.
class Window {
 public:
  Window(const ReadBytesAt& read, uint64_t size) : read_(read), size_(size) {}

  // A head of at least `count` bytes at `at`, or nothing when the file ends first.
  std::optional<Head> At(uint64_t at, size_t count) {
    // Comparing with size_ - at, not adding first, keeps a huge position from wrapping round.
    if (at > size_ || count > size_ - at) return std::nullopt;
    if (at < start_ || at + count > start_ + bytes_.size()) {
      // The window restarts at the wanted position, so bytes further back are read again if asked
      // for, and a refill overwrites what an earlier head shows.
      start_ = at;
      bytes_.resize(count > kBytes ? count : kBytes);
      bytes_.resize(read_(at, bytes_.data(), bytes_.size()));
      if (bytes_.size() < count) return std::nullopt;
    }
    return Head{bytes_.data() + (at - start_), static_cast<size_t>(start_ + bytes_.size() - at)};
  }

 private:
  static constexpr size_t kBytes = 65536;
  const ReadBytesAt& read_;
  const uint64_t size_;
  uint64_t start_ = 0;
  std::vector<uint8_t> bytes_;
};

uint64_t Le64(const Head& head, size_t at) { return uint64_t(head.Le32(at)) | uint64_t(head.Le32(at + 4)) << 32; }

constexpr uint32_t kUnknownLength = 0xFFFFFFFFu;

std::optional<uint64_t> RiffFrames(Window& file) {
  const auto top = file.At(0, 12);
  if (!top || !(top->Says(0, "RIFF") || top->Says(0, "RF64")) || !top->Says(8, "WAVE")) return std::nullopt;
  const bool rf64 = top->Says(0, "RF64");
  uint64_t long_data = 0;
  uint16_t block = 0;
  for (uint64_t at = 12;;) {
    const auto chunk = file.At(at, 8);
    if (!chunk) return std::nullopt;
    const uint32_t size = chunk->Le32(4);
    const uint64_t body = at + 8;
    if (chunk->Says(0, "ds64")) {
      // The 64-bit data size stands second in the chunk, after the 64-bit RIFF size.
      if (const auto ds64 = file.At(body, 16)) long_data = Le64(*ds64, 8);
    } else if (chunk->Says(0, "fmt ")) {
      if (const auto format = file.At(body, 14)) block = format->Le16(12);
    } else if (chunk->Says(0, "data")) {
      // RF64 marks its data size with 0xFFFFFFFF and keeps the true one in ds64, which must come
      // earlier. A size of 176400 with blocks of 4 bytes gives 44100 frames; a data chunk ahead of
      // its format finds block 0 and gives nothing.
      const uint64_t data = rf64 && size == kUnknownLength ? long_data : size;
      if (block == 0 || data == 0 || (!rf64 && size == kUnknownLength)) return std::nullopt;
      return data / block;
    }
    // Chunks are padded to even lengths: one at 12 with size 17 has its body at 20 and the next
    // chunk at 38.
    at = body + size + (size & 1);
  }
}

// W64 names its chunks by GUIDs whose first four bytes are the RIFF names;
// sizes count the 24-byte chunk header, and chunks start on 8-byte bounds.
std::optional<uint64_t> W64Frames(Window& file) {
  constexpr size_t kChunkHeader = 24;
  const auto top = file.At(0, 40);
  if (!top || !top->Says(0, "riff") || !top->Says(24, "wave")) return std::nullopt;
  uint16_t block = 0;
  for (uint64_t at = 40;;) {
    const auto chunk = file.At(at, kChunkHeader);
    if (!chunk) return std::nullopt;
    const uint64_t size = Le64(*chunk, 16);
    // The size includes the header, so a smaller one would wrap in the subtraction below.
    if (size < kChunkHeader) return std::nullopt;
    if (chunk->Says(0, "fmt ")) {
      if (const auto format = file.At(at + kChunkHeader, 14)) block = format->Le16(12);
    } else if (chunk->Says(0, "data")) {
      if (block == 0) return std::nullopt;
      return (size - kChunkHeader) / block;
    }
    at += (size + 7) / 8 * 8;
  }
}

std::optional<uint64_t> AiffFrames(Window& file) {
  const auto top = file.At(0, 12);
  if (!top || !top->Says(0, "FORM") || !(top->Says(8, "AIFF") || top->Says(8, "AIFC"))) return std::nullopt;
  for (uint64_t at = 12;;) {
    const auto chunk = file.At(at, 8);
    if (!chunk) return std::nullopt;
    const uint32_t size = chunk->Be32(4);
    if (chunk->Says(0, "COMM")) {
      const auto common = file.At(at + 8, 6);
      if (!common) return std::nullopt;
      // AIFF states the frame count outright, after the two-byte channel count, so no block size
      // is needed.
      return common->Be32(2);
    }
    at += 8 + uint64_t(size) + (size & 1);
  }
}

// The last whole page must carry the end-of-stream flag.
std::optional<std::string> OggCutShort(Window& file, uint64_t size) {
  constexpr size_t kPageHeader = 27;
  constexpr uint8_t kEndOfStream = 0x04;
  const std::string cut = "before the page that ends its Ogg stream";
  uint8_t last_flags = 0;
  for (uint64_t at = 0; at < size;) {
    const auto page = file.At(at, kPageHeader);
    if (!page) return cut;
    if (!page->Says(0, "OggS")) break;
    const size_t segments = page->bytes[26];
    const auto table = file.At(at + kPageHeader, segments);
    if (!table) return cut;
    // The table's bytes add up to the body: two segments of 255 and 10 make a page of 27 + 2 + 265
    // = 294 bytes.
    uint64_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += table->bytes[i];
    const uint64_t next = at + kPageHeader + segments + body;
    if (next > size) return cut;
    last_flags = page->bytes[5];
    at = next;
  }
  // An empty file, or one that does not begin with a page, leaves the flags at 0 and counts as
  // cut.
  if ((last_flags & kEndOfStream) == 0) return cut;
  return std::nullopt;
}

// Frame after frame from the first, past an ID3v2 tag; the walk stops
// quietly at anything that is no frame (an ID3v1 or APE tag, junk).
std::optional<std::string> MpegCutShort(Window& file, uint64_t size) {
  constexpr size_t kTagHeader = 10, kFrameHeader = 4;
  uint64_t at = 0;
  if (const auto tag = file.At(0, kTagHeader)) {
    if (const auto length = Id3v2Length(*tag)) at = *length;
  }
  while (at < size) {
    const auto header = file.At(at, kFrameHeader);
    if (!header) break;
    const std::optional<size_t> length = MpegFrameLength(*header, 0);
    // A length of 0 would keep the walk in place for ever.
    if (!length || *length == 0) break;
    // A frame of 417 bytes with 300 left in the file is cut, while a tail of fewer than four bytes
    // cannot hold a header and passes unremarked.
    if (*length > size - at) return std::string("inside an MPEG audio frame");
    at += *length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<uint64_t> DeclaredFrames(Container container, const ReadBytesAt& read, uint64_t size) {
  Window file(read, size);
  switch (container) {
    case Container::kRiff: return RiffFrames(file);
    case Container::kW64: return W64Frames(file);
    case Container::kAiff: return AiffFrames(file);
    default: return std::nullopt;
  }
}

std::optional<std::string> StreamCutShort(Container container, const ReadBytesAt& read, uint64_t size) {
  Window file(read, size);
  switch (container) {
    case Container::kOgg: return OggCutShort(file, size);
    case Container::kMpeg: return MpegCutShort(file, size);
    default: return std::nullopt;
  }
}

}  // namespace recording
