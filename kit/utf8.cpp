/*
 * Checks one UTF-8 sequence: the lead byte gives the length, the following bytes add six bits
 * each, and the finished code point is tested last.
 */
#include "kit/utf8.h"

#include <cstdint>

namespace kit {
namespace {

bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length a UTF-8 lead byte announces; 0 for a byte that cannot lead.
size_t AnnouncedLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xF8) return 0;
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  return lead >= 0xC0 ? 2 : 0;
}

}  // namespace

size_t Utf8SequenceAt(const std::string& bytes, size_t at) {
  const unsigned char lead = static_cast<unsigned char>(bytes[at]);
  const size_t length = AnnouncedLength(lead);
  // Tested before any continuation byte is read; the caller keeps `at` itself inside `bytes`.
  if (length <= 1 || at + length > bytes.size()) return length == 1 ? 1 : 0;
  // The mask keeps the lead's payload bits: E2 82 AC has length 3 and mask 0x0F, so code goes 0x2,
  // 0x82, 0x20AC.
  uint32_t code = lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    const unsigned char c = static_cast<unsigned char>(bytes[at + k]);
    if (!Continuation(c)) return 0;
    code = code << 6 | (c & 0x3F);
  }
  // Indexed by length.
  static const uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  const bool overlong = code < kSmallest[length];
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  const bool excluded = code == 0xFFFE || code == 0xFFFF || code > 0x10FFFF;
  return overlong || surrogate || excluded ? 0 : length;
}

}  // namespace kit
