#pragma once
// Where a FILE's outputs go: its table, its plot and its marked copy, named
// after the FILE's last component ("stdin" for standard input), in the
// output folders or, with --keep-folders, in the FILE's own folder under
// each of them.

#include <string>

#include "zolvextrack/options.h"

namespace zolvextrack {

// The name the FILE goes by in its outputs' names.
std::string RecordingName(const std::string& file);

// The name with its last extension made .vsa, or .vsa added when it has
// none: "take1.wav" gives "take1.vsa", "README" gives "README.vsa".
std::string MarkedCopyName(const std::string& name);

struct OutputNames {
  std::string table;          // DIR/NAME.track.csv or .json
  std::string plot;           // DIR/NAME.track.svg
  std::string marked;         // MARKED/NAME.vsa, empty without --marked
  std::string table_folder;   // the folders they go into
  std::string marked_folder;  // empty without --marked
};

// False with the reason when the FILE's folder cannot be mirrored (a ".."
// would leave the output folder).
bool NamesOfOutputs(const std::string& file, const TrackOptions& options, OutputNames& names,
                    std::string& problem);

}  // namespace zolvextrack
