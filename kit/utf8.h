#pragma once

#include <cstddef>
#include <string>

namespace kit {

// The length of the valid UTF-8 sequence that starts at `at` (1 for an
// ASCII byte), or 0 where none does: a stray continuation byte, a cut or
// overlong sequence, a surrogate, a non-character U+FFFE/U+FFFF or a code
// point beyond U+10FFFF.
size_t Utf8SequenceAt(const std::string& bytes, size_t at);

}  // namespace kit
