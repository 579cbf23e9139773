#include "recording/conversion.h"

// The build for a system without the decoders and the resampler: the track
// tool's --convert refuses each recording and names what to do instead.
namespace recording {

namespace {
const char kNoConverter[] =
    "cannot convert: this build has no converter; convert it with zolvexprep on Linux";
}  // namespace

bool ConvertRecording(const std::string& /*path*/, const ConversionSettings& /*settings*/,
                      Conversion& /*conversion*/, std::string& reason) {
  reason = kNoConverter;
  return false;
}

bool ConvertRecordingBytes(const void* /*bytes*/, size_t /*size*/,
                           const ConversionSettings& /*settings*/, Conversion& /*conversion*/,
                           std::string& reason) {
  reason = kNoConverter;
  return false;
}

}  // namespace recording
