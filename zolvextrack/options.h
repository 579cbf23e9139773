#pragma once
// The command line of zolvextrack:
//   zolvextrack [-t THRESHOLD] [-a hw|sw] [-o DIR] [--marked DIR] [--summary TABLE.csv]
//               [--report DIR] [--format csv|json] [-j N] [--keep-folders] [--convert|--raw] [-q] FILE...
// Options may stand anywhere before "--"; values follow as the next word or
// joined to the option (-t80%, --threshold=80%).

#include <string>
#include <vector>

#include "analysis/level_statistics.h"
#include "kit/tool_command.h"
#include "tables/track_arithmetic.h"

namespace zolvextrack {

// The per-frame table's and the summary's form: CSV, or JSON and JSON Lines.
enum class TableFormat { kCsv, kJson };

constexpr char kDefaultTrackThreshold[] = "80%";
using kit::kStandardInput;

struct TrackOptions {
  std::string threshold_text;  // as given, or the default
  analysis::Threshold threshold;
  tables::TrackArithmetic arithmetic = tables::TrackArithmetic::kHardware;
  std::string output_dir = ".";
  std::string summary_path;  // empty: no summary table
  TableFormat format = TableFormat::kCsv;
  std::string marked_dir;    // empty: no marked copies
  std::string report_dir;    // empty: no report page
  unsigned jobs = 0;         // files side by side; 0: one per usable processor
  bool keep_folders = false;  // outputs in the FILEs' folders under the output folders
  bool quiet = false;         // no progress, no closing count
  bool convert = false;  // each FILE made 11025 Hz mono 16-bit first, as zolvexprep does
  bool raw = false;      // each FILE read from its first byte, whatever it holds
  std::vector<std::string> files;  // "-" is standard input
};

using TrackCommand = kit::ToolCommand;
using ParsedTrackCommandLine = kit::ParsedToolLine<TrackOptions>;

// `args` without the program name.
ParsedTrackCommandLine ParseTrackCommandLine(const std::vector<std::string>& args);

extern const char kTrackUsage[];
extern const char kTrackHelp[];

}  // namespace zolvextrack
