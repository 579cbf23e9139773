// Recognition of any first bytes: nothing read past them, and the kind, the
// name, the advice to convert and the notice always agree.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "recording/format_recognition.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using recording::RecordingKind;
  const recording::Recognition r = recording::RecogniseRecording(data, size);
  const auto notice = recording::RecordingNotice(data, size);
  const bool samples = r.kind == RecordingKind::kSamples;
  const bool other_format = r.kind == RecordingKind::kOtherFormat;
  const bool agree = r.convert == !samples && r.format.empty() == samples &&
                     notice.has_value() == !samples &&
                     (!other_format || notice->rfind("Note: this is a", 0) == 0);
  if (!agree) {
    std::fprintf(stderr, "kind %d, format \"%s\", convert %d, notice \"%s\"\n", int(r.kind),
                 r.format.c_str(), int(r.convert), notice.value_or("(none)").c_str());
    std::abort();
  }
  return 0;
}
