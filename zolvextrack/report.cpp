/*
 * Builds the report folder in one pass: the folders, then each recording's plot copied in under a
 * numbered name, then the page's embedded files, and data.js last, from rows gathered while the
 * plots were copied. Every file goes through one writer, which asks the output claims first and
 * tells them of the path afterwards. The first failure fills the caller's `problem` and ends the
 * work, leaving what was already written in place.
 */
#include "zolvextrack/report.h"

#include <cstdio>

#include "kit/console_kit.h"
#include "kit/display_name.h"
#include "platform/clock.h"
#include "platform/file_queries.h"
#include "platform/folders.h"
#include "platform/path_text.h"
#include "platform/raw_file.h"
#include "platform/whole_file.h"
#include "zolvextrack/report_links.h"
#include "zolvextrack/report_page.h"

namespace zolvextrack {
namespace {

// "plots/0001.svg" for the first recording.
std::string PlotName(size_t index) {
  // Even a 20-digit number makes only 30 characters and the terminating null, so 32 are enough.
  // Past 9999 the number simply grows, as in plots/10000.svg.
  char name[32];
  std::snprintf(name, sizeof name, "plots/%04zu.svg", index + 1);
  return name;
}

// Gives "out" for "out/report/" and "." for a bare "report". A lone root separator is kept, since
// stripping it would leave an empty name.
std::string ParentOf(const std::string& dir) {
  std::string path = dir;
  platform::RemoveTrailingSeparators(path);
  std::string parent = platform::SplitPath(path).directory;
  if (parent.size() > 1) platform::RemoveOneTrailingSeparator(parent);
  return parent.empty() ? "." : parent;
}

bool ReadWhole(const std::string& path, std::string& bytes, std::string& problem) {
  platform::RawFile in;
  uint64_t size = 0;
  if (in.OpenRead(path) && in.Size(size)) {
    bytes.resize(size);
    // A read shorter than the size found above counts as a failure, so a half-read plot is not
    // copied.
    if (in.Read(&bytes[0], bytes.size()) == bytes.size() && !in.Failed()) return true;
  }
  problem = "cannot read " + kit::DisplayName(path) + ": " + in.ErrorText();
  return false;
}

struct ReportWriter {
  const std::string& dir;
  kit::OutputClaims& claims;
  std::string& problem;

  bool Write(const std::string& name, const char* bytes, size_t size) {
    const std::string path = platform::InDirectory(dir, name);
    if (const auto refusal = claims.Refusal(path)) {
      problem = *refusal;
      return false;
    }
    std::string reason;
    if (!platform::WriteWholeFile(path, {{bytes, size}}, reason)) {
      problem = "cannot write " + kit::DisplayName(path) + ": " + reason;
      return false;
    }
    // Told only after a whole write, so a file that failed claims nothing.
    claims.Written(path);
    return true;
  }

  bool MakeFolder(const std::string& path) {
    std::string reason;
    if (platform::MakeFolder(path, reason)) return true;
    problem = "cannot make the folder " + kit::DisplayName(path) + ": " + reason;
    return false;
  }

  // `index` must be the recording's place in the list, so that the link matches the name its plot
  // is copied to.
  RecordingLinks LinksOf(const ReportRecording& recording, size_t index) const {
    const auto link = [&](const std::string& path) { return path.empty() ? "" : LinkFromFolder(dir, path); };
    return {PlotName(index), link(recording.csv), link(recording.json), link(recording.marked_copy)};
  }
};

}  // namespace

// Only looks and makes nothing: a missing folder passes when its parent is a directory, because
// WriteReport makes that one level itself.
std::string ReportDirProblem(const std::string& dir) {
  if (kit::IsDirectory(dir)) return "";
  if (platform::OrdinaryFileExists(dir)) return "report folder '" + kit::DisplayName(dir) + "' is a file";
  if (!kit::IsDirectory(ParentOf(dir))) {
    return "report folder's parent '" + kit::DisplayName(ParentOf(dir)) + "' is not a directory";
  }
  return "";
}

std::string ReportTimeNow() {
  const platform::UniversalDateTime t = platform::UniversalClockNow();
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return text;
}

bool WriteReport(const std::string& dir, const ReportHeading& heading,
                 const std::vector<ReportRecording>& recordings, kit::OutputClaims& claims, std::string& problem) {
  ReportWriter writer{dir, claims, problem};
  if (!writer.MakeFolder(dir) || !writer.MakeFolder(platform::InDirectory(dir, "plots"))) return false;
  std::vector<ReportDataRow> rows;
  for (size_t k = 0; k < recordings.size(); ++k) {
    std::string plot;
    if (!ReadWhole(recordings[k].plot, plot, problem) || !writer.Write(PlotName(k), plot.data(), plot.size())) {
      return false;
    }
    // The row is held by pointer, so `recordings` must stay unchanged until ReportDataScript has
    // read it.
    rows.push_back({&recordings[k].row, writer.LinksOf(recordings[k], k)});
  }
  for (size_t k = 0; k < kReportPageFilesCount; ++k) {
    const EmbeddedFile& file = kReportPageFiles[k];
    if (!writer.Write(file.name, file.bytes, file.size)) return false;
  }
  const std::string data = ReportDataScript(heading, rows);
  return writer.Write("data.js", data.data(), data.size());
}

}  // namespace zolvextrack
