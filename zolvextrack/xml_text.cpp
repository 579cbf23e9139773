/*
 * Turns arbitrary bytes into text that can stand in XML. XmlText walks the string, asks
 * CharacterLength how many bytes form an allowed character, then copies them, escapes them or
 * writes '?'.
 */
#include "zolvextrack/xml_text.h"

#include <cstdint>

namespace zolvextrack {
namespace {

bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length a UTF-8 lead byte announces; 0 for a byte that cannot lead.
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF8) return 0;
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  return lead >= 0xC0 ? 2 : 0;
}

// Length of the valid UTF-8 sequence of a character XML allows at `at`, or 0.
size_t CharacterLength(const std::string& s, size_t at) {
  const unsigned char lead = static_cast<unsigned char>(s[at]);
  // Tab is the one control character let through; a line feed or carriage return becomes '?'.
  if (lead < 0x80) return (lead < 32 && lead != '\t') || lead == 127 ? 0 : 1;
  const size_t length = SequenceLength(lead);
  if (length == 0 || at + length > s.size()) return 0;
  // Keeps the lead byte's payload bits: for C3 A9 the mask is 0x1F, giving 3, and the loop makes 3
  // << 6 | 0x29 = 0xE9.
  uint32_t code = lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    const unsigned char c = static_cast<unsigned char>(s[at + k]);
    if (!Continuation(c)) return 0;
    code = code << 6 | (c & 0x3F);
  }
  // Indexed by length: C0 AF decodes to 0x2F, below 0x80, so it is refused as overlong.
  static const uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  const bool overlong = code < kSmallest[length];
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  const bool excluded = code == 0xFFFE || code == 0xFFFF || code > 0x10FFFF;
  return overlong || surrogate || excluded ? 0 : length;
}

const char* Escape(char c) {
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&apos;";
    default: return nullptr;
  }
}

}  // namespace

std::string XmlText(const std::string& bytes) {
  std::string text;
  for (size_t at = 0; at < bytes.size();) {
    const size_t length = CharacterLength(bytes, at);
    if (length == 0) {
      text += '?';
      // One byte only, so a valid character right after a bad byte is still found.
      ++at;
      continue;
    }
    const char* escaped = length == 1 ? Escape(bytes[at]) : nullptr;
    text += escaped ? std::string(escaped) : bytes.substr(at, length);
    at += length;
  }
  return text;
}

}  // namespace zolvextrack
