/*
 * Derives a FILE's output paths from its last component, the output folders and the options.
 * Nothing here touches the disk itself, and the marked copy's fields stay empty unless a folder
 * for it was given.
 */
#include "zolvextrack/output_names.h"

#include "kit/mirrored_folders.h"
#include "platform/path_text.h"

namespace zolvextrack {

std::string RecordingName(const std::string& file) {
  return file == kStandardInput ? "stdin" : platform::BaseName(file);
}

// A leading full stop starts a hidden name, not an extension.
std::string MarkedCopyName(const std::string& name) {
  // Only the last full stop counts: "take.1.wav" gives "take.1.vsa", and ".take" gives
  // ".take.vsa".
  const size_t dot = name.rfind('.');
  const bool has_extension = dot != std::string::npos && dot > 0;
  return (has_extension ? name.substr(0, dot) : name) + ".vsa";
}

bool NamesOfOutputs(const std::string& file, const TrackOptions& options, OutputNames& names,
                    std::string& problem) {
  std::string mirrored;
  // Without keep_folders the mirrored part stays empty. A failure returns before names is touched,
  // so its old contents remain.
  if (options.keep_folders && !kit::MirroredFolder(file, mirrored, problem)) return false;
  const std::string name = RecordingName(file);
  names.table_folder = kit::UnderOutputFolder(options.output_dir, mirrored);
  const char* table_suffix = options.format == TableFormat::kJson ? ".track.json" : ".track.csv";
  names.table = platform::InDirectory(names.table_folder, name + table_suffix);
  names.plot = platform::InDirectory(names.table_folder, name + ".track.svg");
  // The caller may pass the same names for several FILEs, so an earlier marked path must not
  // linger.
  names.marked_folder.clear();
  names.marked.clear();
  if (!options.marked_dir.empty()) {
    names.marked_folder = kit::UnderOutputFolder(options.marked_dir, mirrored);
    names.marked = platform::InDirectory(names.marked_folder, MarkedCopyName(name));
  }
  return true;
}

}  // namespace zolvextrack
