/*
 * Checks and writes the summary table. SummaryFileProblem needs only the options, so it can run
 * before any work; WriteSummaryFile needs the finished rows, and makes its own same-file test
 * against the run's outputs, where the earlier check looks at the inputs.
 */
#include "zolvextrack/summary_file.h"

#include "kit/console_kit.h"
#include "kit/display_name.h"
#include "platform/file_queries.h"
#include "platform/path_text.h"
#include "platform/whole_file.h"
#include "zolvextrack/json.h"

namespace zolvextrack {
namespace {

std::string Quoted(const std::string& name) { return "'" + kit::DisplayName(name) + "'"; }

// The directory a file of this name goes into.
std::string FolderOf(const std::string& path) {
  std::string folder = platform::SplitPath(path).directory;
  // A bare name such as sum.csv has no directory part and means the current one; for /sum.csv the
  // single separator is the root and has to stay.
  if (folder.empty()) return ".";
  if (folder.size() > 1) platform::RemoveOneTrailingSeparator(folder);
  return folder;
}

}  // namespace

std::string SummaryFileProblem(const TrackOptions& options) {
  const std::string& path = options.summary_path;
  if (path.empty()) return "";
  if (kit::IsDirectory(path)) return "summary " + Quoted(path) + " is a directory";
  if (!kit::IsDirectory(FolderOf(path))) {
    return "summary directory " + Quoted(FolderOf(path)) + " is not a directory";
  }
  for (const std::string& input : options.files) {
    if (platform::SameFile(input, path)) {
      return "summary " + Quoted(path) + " would replace the input " + Quoted(input);
    }
  }
  return "";
}

bool WriteSummaryFile(const std::string& path, const std::vector<tables::CorpusRow>& rows, TableFormat format,
                      const std::set<std::string>& written, std::string& problem) {
  for (const std::string& output : written) {
    // The texts are compared first; SameFile is asked only about differing names, which may still
    // lead to one file.
    if (output == path || platform::SameFile(output, path)) {
      problem = "would replace the output " + kit::DisplayName(output) + "; not written";
      return false;
    }
  }
  const bool csv = format == TableFormat::kCsv;
  // With no rows the CSV is its header alone and the JSON file is empty.
  std::string table = csv ? tables::CorpusCsvHeader() : "";
  for (const tables::CorpusRow& row : rows) table += csv ? tables::CorpusCsvRow(row) : CorpusJsonLine(row);
  std::string reason;
  if (!platform::WriteWholeFile(path, {{table.data(), table.size()}}, reason)) {
    problem = "cannot write: " + reason;
    return false;
  }
  return true;
}

}  // namespace zolvextrack
