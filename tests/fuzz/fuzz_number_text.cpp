// Text to a signed 32-bit number against the model of what the text means;
// a rejected text leaves the caller's value alone.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "kit/number_text.h"
#include "tests/fuzz/int32_text_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  constexpr int32_t kUntouched = 0x5A5A5A5A;
  int32_t value = kUntouched;
  const bool converted = kit::TextToInt32(text, value);
  const auto want = fuzz::Int32TextModel(text);
  if (converted != want.has_value() || value != want.value_or(kUntouched)) {
    std::fprintf(stderr, "TextToInt32 \"%.*s\": got %s %d, want %s %d\n",
                 static_cast<int>(text.size()), text.data(), converted ? "value" : "failure",
                 value, want ? "value" : "failure", want.value_or(kUntouched));
    std::abort();
  }
  return 0;
}
