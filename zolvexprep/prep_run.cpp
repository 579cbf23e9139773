#include "zolvexprep/prep_run.h"

#include <cstdio>
#include <iostream>

#include "kit/display_name.h"
#include "kit/output_claims.h"
#include "platform/path_text.h"
#include "platform/whole_file.h"

namespace zolvexprep {

namespace {

bool Fail(const std::string& path, const std::string& what) {
  std::cerr << "zolvexprep: " << kit::DisplayName(path) << ": " << what << '\n';
  return false;
}

std::string Plural(uint64_t count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

bool PrepareFile(const std::string& path, const PrepOptions& options, kit::OutputClaims& claims) {
  const std::string output = platform::InDirectory(options.output_dir, OutputName(path));
  if (const auto refusal = claims.Refusal(output)) return Fail(path, *refusal);
  recording::Conversion conversion;
  std::string reason;
  if (!recording::ConvertRecording(path, options.settings, conversion, reason))
    return Fail(path, reason);
  const std::string& bytes = conversion.bytes;
  if (!platform::WriteWholeFile(output, {{bytes.data(), bytes.size()}}, reason)) {
    return Fail(path, "cannot write " + kit::DisplayName(output) + ": " + reason);
  }
  claims.Written(output);
  std::cout << PrepSummary(path, output, conversion) << std::endl;
  return true;
}

}  // namespace

std::string OutputName(const std::string& path) {
  const std::string name = platform::BaseName(path);
  const size_t dot = name.rfind('.');
  return (dot == std::string::npos || dot == 0 ? name : name.substr(0, dot)) + ".wav";
}

std::string PrepSummary(const std::string& path, const std::string& output,
                        const recording::Conversion& conversion) {
  const recording::SoundFormat& f = conversion.source;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.3f s", static_cast<double>(conversion.frames) / f.rate);
  return kit::DisplayName(path) + " -> " + kit::DisplayName(output) + ": " + f.name + ", " +
         std::to_string(f.rate) + " Hz, " +
         Plural(static_cast<uint64_t>(f.channels), "channel", "channels") + ", " + seconds + ", " +
         Plural(conversion.clipped, "sample", "samples") + " clipped";
}

int PrepareFiles(const PrepOptions& options) {
  kit::OutputClaims claims(options.files);
  bool all_done = true;
  for (const std::string& path : options.files) {
    all_done = PrepareFile(path, options, claims) && all_done;
  }
  return all_done ? 0 : 1;
}

}  // namespace zolvexprep
