#pragma once
// Any bytes as a JSON string. Valid UTF-8 passes through; '"', '\' and the
// control characters are escaped; each byte that is not part of valid UTF-8
// becomes the lone surrogate \udcXX (XX the byte), as Python's
// "surrogateescape" reads it, so the exact bytes come back from the text.

#include <string>
#include <string_view>

namespace kit {

// `bytes` in double quotes, escaped as above.
std::string JsonString(std::string_view bytes);

}  // namespace kit
