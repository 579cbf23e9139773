#include "zolvextrack/output_names.h"

#include "platform/path_text.h"

namespace zolvextrack {
namespace {

// The FILE's folder under `root`, or `root` itself without --keep-folders.
std::string OutputFolder(const std::string& root, const std::string& mirrored) {
  if (mirrored.empty()) return root;
  std::string folder = platform::InDirectory(root, mirrored);
  platform::RemoveTrailingSeparators(folder);
  return folder;
}

}  // namespace

std::string RecordingName(const std::string& file) {
  return file == kStandardInput ? "stdin" : platform::BaseName(file);
}

// A leading full stop starts a hidden name, not an extension.
std::string MarkedCopyName(const std::string& name) {
  const size_t dot = name.rfind('.');
  const bool has_extension = dot != std::string::npos && dot > 0;
  return (has_extension ? name.substr(0, dot) : name) + ".vsa";
}

bool NamesOfOutputs(const std::string& file, const TrackOptions& options, OutputNames& names,
                    std::string& problem) {
  std::string mirrored;
  if (options.keep_folders && file != kStandardInput) {
    std::string path = file;
    platform::RemoveTrailingSeparators(path);
    mirrored = platform::RelativeForm(platform::SplitPath(path).directory);
    if (platform::HasParentStep(mirrored)) {
      problem = "a folder '..' would leave the output folder; skipped";
      return false;
    }
  }
  const std::string name = RecordingName(file);
  names.table_folder = OutputFolder(options.output_dir, mirrored);
  const char* table_suffix = options.format == TableFormat::kJson ? ".track.json" : ".track.csv";
  names.table = platform::InDirectory(names.table_folder, name + table_suffix);
  names.plot = platform::InDirectory(names.table_folder, name + ".track.svg");
  names.marked_folder.clear();
  names.marked.clear();
  if (!options.marked_dir.empty()) {
    names.marked_folder = OutputFolder(options.marked_dir, mirrored);
    names.marked = platform::InDirectory(names.marked_folder, MarkedCopyName(name));
  }
  return true;
}

}  // namespace zolvextrack
