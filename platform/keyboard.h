#pragma once
// The keyboard is standard input. On a terminal it is put in non-canonical,
// no-echo mode (signals kept) by StartProcess (process.h); a terminal escape
// sequence is one extended key, read as code 0 and then a scan code that is
// never 27; a lone ESC is 27. Off a terminal every byte is one code and end
// of input means no key is waiting.

#include <cstdint>

namespace platform {

// Zero-timeout poll. Off a terminal each poll looks at exactly one byte.
bool KeyWaiting();
// Blocks until a code can be read; false at end of input (never blocks then).
bool ReadKeyCode(uint8_t& code);

}  // namespace platform
