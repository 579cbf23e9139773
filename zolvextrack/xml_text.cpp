#include "zolvextrack/xml_text.h"

#include "kit/utf8.h"

namespace zolvextrack {
namespace {

// Length of the valid UTF-8 sequence of a character XML allows at `at`, or 0.
size_t CharacterLength(const std::string& s, size_t at) {
  const unsigned char lead = static_cast<unsigned char>(s[at]);
  if ((lead < 32 && lead != '\t') || lead == 127) return 0;
  return kit::Utf8SequenceAt(s, at);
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
