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
    "Each FILE is read as 11025 Hz mono 16-bit samples from its first byte.\n"
    "\n"
    "  -t, --threshold=THRESHOLD  1 to 99 followed by %: that far between the\n"
    "                             file's lowest and highest frequency; or 80 to\n"
    "                             120: tenths of a hertz (default: 80%)\n"
    "  -a, --arithmetic=hw|sw     hw computes as zolvex, sw as zolvexsw\n"
    "                             (default: hw)\n"
    "  -o, --output=DIR           write the files into DIR (default: .)\n"
    "      --summary=TABLE.csv    also write TABLE.csv, one row per recording with\n"
    "                             its figures, once every FILE is done\n"
    "  -h, --help                 show this help and exit\n"
    "      --version              show the version and exit\n"
    "\n"
    "For each FILE one summary line goes to standard output. Existing outputs are\n"
    "replaced; an output that would replace an input is refused.\n"
    "\n"
    "Exit status: 0 when every FILE was analysed, 1 when any FILE or the summary\n"
    "table failed, 2 for a bad command line.\n";

namespace {

enum class OptionId { kThreshold, kArithmetic, kOutput, kSummary, kHelp, kVersion };

struct KnownOption {
  OptionId id;
  char short_name;  // 0: none
  const char* long_name;
  bool takes_value;
};

constexpr KnownOption kOptions[] = {
    {OptionId::kThreshold, 't', "threshold", true},
    {OptionId::kArithmetic, 'a', "arithmetic", true},
    {OptionId::kOutput, 'o', "output", true},
    {OptionId::kSummary, 0, "summary", true},
    {OptionId::kHelp, 'h', "help", false},
    {OptionId::kVersion, 0, "version", false},
};

const KnownOption* FindShort(char name) {
  for (const KnownOption& known : kOptions) {
    if (known.short_name != 0 && known.short_name == name) return &known;
  }
  return nullptr;
}

const KnownOption* FindLong(const std::string& name) {
  for (const KnownOption& known : kOptions) {
    if (name == known.long_name) return &known;
  }
  return nullptr;
}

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
bool Apply(const KnownOption& known, const std::string& value, ParsedTrackCommandLine& parsed) {
  TrackOptions& options = parsed.options;
  switch (known.id) {
    case OptionId::kThreshold: return SetThreshold(value, options, parsed.error);
    case OptionId::kArithmetic: return SetArithmetic(value, options, parsed.error);
    case OptionId::kOutput:
      options.output_dir = value;
      if (value.empty()) parsed.error = "the output directory is empty";
      return !value.empty();
    case OptionId::kSummary:
      options.summary_path = value;
      if (value.empty()) parsed.error = "the summary file name is empty";
      return !value.empty();
    case OptionId::kHelp: parsed.command = TrackCommand::kHelp; return false;
    case OptionId::kVersion: parsed.command = TrackCommand::kVersion; return false;
  }
  return false;
}

struct Words {
  const std::vector<std::string>& args;
  size_t next = 0;
  bool More() const { return next < args.size(); }
  const std::string& Take() { return args[next++]; }
};

// One option word (and its value word, if it takes one from the next word).
bool TakeOption(const std::string& word, Words& words, ParsedTrackCommandLine& parsed) {
  const bool is_long = word.compare(0, 2, "--") == 0;
  const size_t equals = is_long ? word.find('=') : std::string::npos;
  const std::string name = is_long ? word.substr(2, equals - 2) : word.substr(1, 1);
  const KnownOption* known = is_long ? FindLong(name) : FindShort(name[0]);
  const std::string shown = "'" + kit::DisplayName(is_long ? "--" + name : "-" + name) + "'";
  if (known == nullptr) {
    parsed.error = "unknown option " + (is_long ? shown : "'" + kit::DisplayName(word) + "'");
    return false;
  }
  const bool joined = is_long ? equals != std::string::npos : word.size() > 2;
  if (!known->takes_value && joined) {
    parsed.error = "option " + shown + " takes no value";
    return false;
  }
  std::string value;
  if (known->takes_value && joined) {
    value = is_long ? word.substr(equals + 1) : word.substr(2);
  } else if (known->takes_value) {
    if (!words.More()) {
      parsed.error = "option " + shown + " needs a value";
      return false;
    }
    value = words.Take();
  }
  return Apply(*known, value, parsed);
}

}  // namespace

ParsedTrackCommandLine ParseTrackCommandLine(const std::vector<std::string>& args) {
  ParsedTrackCommandLine parsed;
  SetThreshold(kDefaultTrackThreshold, parsed.options, parsed.error);
  Words words{args};
  bool only_files = false;
  while (words.More()) {
    const std::string& word = words.Take();
    if (only_files || word.size() < 2 || word[0] != '-') {
      parsed.options.files.push_back(word);
    } else if (word == "--") {
      only_files = true;
    } else if (!TakeOption(word, words, parsed)) {
      if (parsed.command == TrackCommand::kRun) parsed.command = TrackCommand::kBadUsage;
      return parsed;
    }
  }
  if (parsed.options.files.empty()) {
    parsed.command = TrackCommand::kBadUsage;
    parsed.error = "no FILE given";
  }
  return parsed;
}

}  // namespace zolvextrack
