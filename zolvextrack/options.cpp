#include "zolvextrack/options.h"

#include "analysis/threshold_text.h"
#include "kit/display_name.h"

namespace zolvextrack {

const char kTrackUsage[] =
    "Usage: zolvextrack [-t THRESHOLD] [-a hw|sw] [-o DIR] [--summary TABLE.csv] FILE...\n";

const char kTrackHelp[] =
    "Analyses each recording FILE as zolvex does and writes, for each FILE named\n"
    "NAME, NAME.track.csv (one row per analysed frame) and NAME.track.svg (a plot\n"
    "of the tremor frequency, the level gate, the marked frames and the figures).\n"
    "Each FILE is read as 11025 Hz mono 16-bit samples from its first byte,\n"
    "unless --convert is given.\n"
    "\n"
    "  -t, --threshold=THRESHOLD  1 to 99 followed by %: that far between the\n"
    "                             file's lowest and highest frequency; or 80 to\n"
    "                             120: tenths of a hertz (default: 80%)\n"
    "  -a, --arithmetic=hw|sw     hw computes as zolvex, sw as zolvexsw\n"
    "                             (default: hw)\n"
    "  -o, --output=DIR           write the files into DIR (default: .)\n"
    "      --summary=TABLE.csv    also write TABLE.csv, one row per recording with\n"
    "                             its figures, once every FILE is done\n"
    "      --convert              convert each FILE first as zolvexprep does: any\n"
    "                             format, rate and channels libsndfile decodes\n"
    "  -h, --help                 show this help and exit\n"
    "      --version              show the version and exit\n"
    "\n"
    "For each FILE one summary line goes to standard output. Existing outputs are\n"
    "replaced; an output that would replace an input is refused.\n"
    "\n"
    "Exit status: 0 when every FILE was analysed, 1 when any FILE or the summary\n"
    "table failed, 2 for a bad command line.\n";

namespace {

enum OptionId { kThreshold, kArithmetic, kOutput, kSummary, kConvert, kHelp, kVersion };

const std::vector<kit::OptionSpec> kOptions = {
    {kThreshold, 't', "threshold", true},
    {kArithmetic, 'a', "arithmetic", true},
    {kOutput, 'o', "output", true},
    {kSummary, 0, "summary", true},
    {kConvert, 0, "convert", false},
    {kHelp, 'h', "help", false},
    {kVersion, 0, "version", false},
};

const char kThresholdForms[] = "give 1 to 99 followed by %, or 80 to 120 (tenths of a hertz)";

bool SetThreshold(const std::string& text, TrackOptions& options, std::string& error) {
  analysis::Threshold threshold;
  switch (analysis::ParseThreshold(text, threshold)) {
    case analysis::ThresholdVerdict::kAccepted:
      options.threshold = threshold;
      options.threshold_text = text;
      return true;
    case analysis::ThresholdVerdict::kNonNumeric:
      error = "threshold '" + kit::DisplayName(text) + "' is not a number; " + kThresholdForms;
      return false;
    case analysis::ThresholdVerdict::kInvalid:
      error = "threshold '" + kit::DisplayName(text) + "' is out of range; " + kThresholdForms;
      return false;
  }
  return false;
}

bool SetArithmetic(const std::string& text, TrackOptions& options, std::string& error) {
  if (text == "hw" || text == "sw") {
    options.arithmetic = text == "hw" ? TrackArithmetic::kHardware : TrackArithmetic::kSoftware;
    return true;
  }
  error = "arithmetic '" + kit::DisplayName(text) + "' is neither hw nor sw";
  return false;
}

// False when the command line is bad or the option ends it (help, version).
bool Apply(int id, const std::string& value, ParsedTrackCommandLine& parsed) {
  TrackOptions& options = parsed.options;
  switch (id) {
    case kThreshold: return SetThreshold(value, options, parsed.error);
    case kArithmetic: return SetArithmetic(value, options, parsed.error);
    case kOutput:
      options.output_dir = value;
      if (value.empty()) parsed.error = "the output directory is empty";
      return !value.empty();
    case kSummary:
      options.summary_path = value;
      if (value.empty()) parsed.error = "the summary file name is empty";
      return !value.empty();
    case kConvert: options.convert = true; return true;
    case kHelp: parsed.command = TrackCommand::kHelp; return false;
    case kVersion: parsed.command = TrackCommand::kVersion; return false;
  }
  return false;
}

}  // namespace

ParsedTrackCommandLine ParseTrackCommandLine(const std::vector<std::string>& args) {
  ParsedTrackCommandLine parsed;
  SetThreshold(kDefaultTrackThreshold, parsed.options, parsed.error);
  return kit::ParseToolLine(args, kOptions, parsed, Apply);
}

}  // namespace zolvextrack
