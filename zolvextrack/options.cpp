/*
 * Turns the arguments of zolvextrack into TrackOptions and a command that says whether to run.
 * ParseTrackCommandLine puts the default threshold in place, has kit::ParseToolLine work through
 * the arguments with the kOptions table and Apply, and lets Conflict check the result as a whole.
 * Apply passes values that can be wrong to a setter, which returns false and fills the error when
 * it refuses one. Whether the named folders exist is left to main.
 */
#include "zolvextrack/options.h"

#include <algorithm>

#include "analysis/threshold_text.h"
#include "kit/display_name.h"
#include "kit/number_text.h"

namespace zolvextrack {

const char kTrackUsage[] =
    "Usage: zolvextrack [-t THRESHOLD] [-a hw|sw] [-o DIR] [--marked DIR] [-j N]\n"
    "                   [--summary TABLE.csv] [--report DIR] [OPTION]... FILE...\n";

// The default of -t is spelled out here apart from kDefaultTrackThreshold, so changing one means
// changing the other.
const char kTrackHelp[] =
    "Analyses each recording FILE as zolvex does and writes, for each FILE named\n"
    "NAME, NAME.track.csv (one row per analysed frame) and NAME.track.svg (a plot\n"
    "of the tremor frequency, the level gate, the marked frames and the figures).\n"
    "A FILE - is standard input, named stdin in the outputs. Raw samples and\n"
    "canonical WAVE files (11025 Hz mono 16-bit PCM) are read from their first\n"
    "byte; other recordings (FLAC, Ogg, MP3, AIFF, other WAVE headers) are\n"
    "converted first as zolvexprep converts them, and their summary says so.\n"
    "\n"
    "  -t, --threshold=THRESHOLD  1 to 99 followed by %: that far between the\n"
    "                             file's lowest and highest frequency; or 80 to\n"
    "                             120: tenths of a hertz (default: 80%)\n"
    "  -a, --arithmetic=hw|sw     hw computes as zolvex, sw as zolvexsw\n"
    "                             (default: hw)\n"
    "  -o, --output=DIR           write the files into DIR (default: .)\n"
    "      --marked=DIR           also write each recording's marked copy into DIR,\n"
    "                             as the analyser writes it: NAME with its last\n"
    "                             extension made .vsa\n"
    "      --summary=TABLE.csv    also write TABLE.csv, one row per recording with\n"
    "                             its figures, once every FILE is done\n"
    "      --report=DIR           also write a report of the run into DIR (made\n"
    "                             if missing): open DIR/index.html in a browser\n"
    "                             for every recording's figures and plot\n"
    "      --format=csv|json      csv, or json: NAME.track.json, one object per\n"
    "                             frame, and the summary as JSON Lines\n"
    "                             (default: csv)\n"
    "  -j, --jobs=N               analyse N files side by side (default: one per\n"
    "                             usable processor); the outputs are the same\n"
    "      --keep-folders         write each FILE's outputs into its own folder\n"
    "                             under DIR: a/b.wav gives DIR/a/b.wav.track.csv\n"
    "      --convert              convert every FILE first as zolvexprep does: any\n"
    "                             format, rate and channels libsndfile decodes\n"
    "      --raw                  convert none: read each FILE as samples from its\n"
    "                             first byte, whatever it holds\n"
    "  -q, --quiet                no progress line and no closing count\n"
    "  -h, --help                 show this help and exit\n"
    "      --version              show the version and exit\n"
    "\n"
    "For each FILE one summary line goes to standard output; standard error shows\n"
    "the progress when it is a terminal and, at the end, how many recordings were\n"
    "done and how many failed. Existing outputs are replaced; an output that would\n"
    "replace an input, or one of an earlier FILE, is refused.\n"
    "\n"
    "Exit status: 0 when every FILE was analysed, 1 when any FILE, the summary\n"
    "table or the report failed, 2 for a bad command line.\n";

namespace {

// These ids are the only link between a row of kOptions and its case in Apply; an option added to
// one needs the other.
enum OptionId {
  kThreshold,
  kArithmetic,
  kOutput,
  kMarked,
  kSummary,
  kReport,
  kFormat,
  kJobs,
  kKeepFolders,
  kConvert,
  kRaw,
  kQuiet,
  kHelp,
  kVersion
};

// Each row gives the id, the short letter or 0 for a long name only, the long name, and whether a
// value follows.
const std::vector<kit::OptionSpec> kOptions = {
    {kThreshold, 't', "threshold", true},
    {kArithmetic, 'a', "arithmetic", true},
    {kOutput, 'o', "output", true},
    {kMarked, 0, "marked", true},
    {kSummary, 0, "summary", true},
    {kReport, 0, "report", true},
    {kFormat, 0, "format", true},
    {kJobs, 'j', "jobs", true},
    {kKeepFolders, 0, "keep-folders", false},
    {kConvert, 0, "convert", false},
    {kRaw, 0, "raw", false},
    {kQuiet, 'q', "quiet", false},
    {kHelp, 'h', "help", false},
    {kVersion, 0, "version", false},
};

// Parses into a local first, so a refused text leaves the earlier threshold in place. The value
// and the text it came from are stored together and have to stay a pair.
bool SetThreshold(const std::string& text, TrackOptions& options, std::string& error) {
  analysis::Threshold threshold;
  const analysis::ThresholdVerdict verdict = analysis::ParseThreshold(text, threshold);
  if (verdict != analysis::ThresholdVerdict::kAccepted) {
    error = analysis::ThresholdProblem(text, verdict);
    return false;
  }
  options.threshold = threshold;
  options.threshold_text = text;
  return true;
}

// The accepted words and the error text come from tables::ParseTrackArithmetic; the help text
// above names the words again.
bool SetArithmetic(const std::string& text, TrackOptions& options, std::string& error) {
  return tables::ParseTrackArithmetic(text, options.arithmetic, error);
}

// The match is exact, so "JSON" and an empty value are both refused, and the format then stays as
// it was.
bool SetFormat(const std::string& text, TrackOptions& options, std::string& error) {
  if (text == "csv" || text == "json") {
    options.format = text == "csv" ? TableFormat::kCsv : TableFormat::kJson;
    return true;
  }
  error = "format '" + kit::DisplayName(text) + "' is neither csv nor json";
  return false;
}

// Stores a text that must not be empty; `what` completes the message, as in "the report folder is
// empty". Refusing matters because main takes an empty marked_dir or report_dir to mean that the
// option was not given, so "--marked=" would otherwise be passed over in silence.
bool SetText(const std::string& value, const char* what, std::string& field, std::string& error) {
  field = value;
  if (value.empty()) error = std::string("the ") + what + " is empty";
  return !value.empty();
}

// False when the command line is bad or the option ends it (help, version).
bool Apply(int id, const std::string& value, ParsedTrackCommandLine& parsed) {
  // Options are applied one at a time as they come, so what depends on two of them, like --convert
  // with --raw, has to wait for Conflict.
  TrackOptions& options = parsed.options;
  switch (id) {
    case kThreshold: return SetThreshold(value, options, parsed.error);
    case kArithmetic: return SetArithmetic(value, options, parsed.error);
    case kOutput: return SetText(value, "output directory", options.output_dir, parsed.error);
    case kMarked: return SetText(value, "marked-copy directory", options.marked_dir, parsed.error);
    case kSummary: return SetText(value, "summary file name", options.summary_path, parsed.error);
    case kReport: return SetText(value, "report folder", options.report_dir, parsed.error);
    case kFormat: return SetFormat(value, options, parsed.error);
    case kJobs: return kit::ParseJobs(value, options.jobs, parsed.error);
    case kKeepFolders: options.keep_folders = true; return true;
    case kConvert: options.convert = true; return true;
    case kRaw: options.raw = true; return true;
    case kQuiet: options.quiet = true; return true;
    // The error stays empty here, so the command is what tells this false from that of a bad
    // value.
    case kHelp: parsed.command = TrackCommand::kHelp; return false;
    case kVersion: parsed.command = TrackCommand::kVersion; return false;
  }
  // Each case above returns, so only an id without a case gets here, and it ends the parsing.
  return false;
}

// What the options and FILEs say together.
std::string Conflict(const TrackOptions& options) {
  // One converts every FILE and the other none, so no order of precedence would serve both. With
  // neither given, both flags stay false.
  if (options.convert && options.raw) return "--convert and --raw exclude each other";
  // Standard input can be read through only once, so a second "-" would find nothing left.
  if (std::count(options.files.begin(), options.files.end(), kStandardInput) > 1)
    return "standard input '-' is given more than once";
  return "";
}

}  // namespace

ParsedTrackCommandLine ParseTrackCommandLine(const std::vector<std::string>& args) {
  ParsedTrackCommandLine parsed;
  // Set before the arguments are read, so that a -t among them replaces it. Going through
  // SetThreshold gives the default its text as well as its value.
  SetThreshold(kDefaultTrackThreshold, parsed.options, parsed.error);
  // The prepared result goes in as the starting point; a fresh one here would lose the default
  // threshold.
  parsed = kit::ParseToolLine(args, kOptions, parsed, Apply);
  // Conflict's answer overwrites parsed.error, even with an empty text, so it is asked only when
  // the line is to be run. Help and version are therefore answered even beside options that
  // exclude each other.
  if (parsed.command == TrackCommand::kRun) {
    parsed.error = Conflict(parsed.options);
    if (!parsed.error.empty()) parsed.command = TrackCommand::kBadUsage;
  }
  return parsed;
}

}  // namespace zolvextrack
