/*
 * Turns the arguments of zolvexprep into PrepOptions and a command that says whether to run, show
 * a text or refuse the line. kit::ParseToolLine gets the kOptions table and Apply, which stores
 * one option's value or returns false with an error or another command set. When the result is a
 * run, Conflict then checks what no single option can tell by itself, such as -O with several
 * FILEs.
 */
#include "zolvexprep/prep_options.h"

#include <algorithm>

#include "kit/display_name.h"
#include "kit/number_text.h"

namespace zolvexprep {

const char kPrepUsage[] =
    "Usage: zolvexprep [-o DIR] [-O NAME] [--channel N|mix] [--dither] [-j N]\n"
    "                  [--keep-folders] [-q] FILE...\n";

// The defaults named in this text are held by PrepOptions (output_dir, jobs), so a change there
// needs one here as well.
const char kPrepHelp[] =
    "Converts each recording FILE (WAV, W64, RF64, AIFF, CAF, FLAC, Ogg Vorbis or\n"
    "Opus, MP3, ...: whatever libsndfile decodes) into the analysers' input: for\n"
    "each FILE named NAME.EXT, NAME.wav, RIFF/WAVE PCM, 11025 Hz, mono, 16-bit,\n"
    "with a 44-byte header. A FILE that already is 11025 Hz 16-bit mono passes\n"
    "sample for sample. A FILE - is standard input, a pipe included.\n"
    "\n"
    "  -o, --output=DIR      write the files into DIR (default: .)\n"
    "  -O, --output-name=NAME  write the one FILE's output as NAME (needed for\n"
    "                        standard input); NAME - is standard output\n"
    "  -c, --channel=N|mix   take channel N (from 1) alone, or the mean of all\n"
    "                        channels (default: mix)\n"
    "  -d, --dither          add triangular dither before rounding to 16 bits\n"
    "                        (from a fixed seed: the output is still the same on\n"
    "                        every run); without it samples are rounded to the\n"
    "                        nearest\n"
    "  -j, --jobs=N          convert N files side by side (default: one per\n"
    "                        usable processor); the outputs are the same\n"
    "      --keep-folders    write each FILE's output into its own folder under\n"
    "                        DIR: a/b.flac gives DIR/a/b.wav\n"
    "  -q, --quiet           no summary lines and no progress\n"
    "  -h, --help            show this help and exit\n"
    "      --version         show the version and exit\n"
    "\n"
    "For each FILE one line goes to standard output (standard error with -O -):\n"
    "its format, rate, channels, duration, how many output samples had to be\n"
    "clipped and how many input samples were not numbers. Standard error shows\n"
    "the progress when it is a terminal. Outputs are written whole or not at all\n"
    "and replace older ones; an output that would replace an input, or one\n"
    "already written for another FILE, is refused. A FILE that ends before its\n"
    "header says is told as cut short and fails, its output still written.\n"
    "\n"
    "Exit status: 0 when every FILE was converted, 1 when any FILE failed,\n"
    "2 for a bad command line.\n";

namespace {

// An id ties a row of kOptions to its case in Apply, so a new option needs an entry in all three.
enum OptionId { kOutput, kOutputName, kChannel, kDither, kJobs, kKeepFolders, kQuiet, kHelp, kVersion };

// Each row gives the id, the short letter or 0 for none, the long name, and whether the option
// takes a value.
const std::vector<kit::OptionSpec> kOptions = {
    {kOutput, 'o', "output", true},
    {kOutputName, 'O', "output-name", true},
    {kJobs, 'j', "jobs", true},
    {kKeepFolders, 0, "keep-folders", false},
    {kQuiet, 'q', "quiet", false},
    {kChannel, 'c', "channel", true},
    {kDither, 'd', "dither", false},
    {kHelp, 'h', "help", false},
    {kVersion, 0, "version", false},
};

// Takes "mix" or a number from 1; "0" and "-2" are refused and leave the settings as they were.
// There is no upper limit here, because no recording has been opened yet to tell how many channels
// it has.
bool SetChannel(const std::string& text, recording::ConversionSettings& settings,
                std::string& error) {
  int32_t number = 0;
  if (text == "mix") {
    settings.channel = recording::kMeanOfChannels;
    return true;
  }
  if (kit::TextToInt32(text, number) && number >= 1) {
    settings.channel = number;
    return true;
  }
  error = "channel '" + kit::DisplayName(text) + "' is neither mix nor a channel number from 1";
  return false;
}

// False means that parsing should end, either with parsed.error set for a bad value or with
// parsed.command set for help and version.
bool Apply(int id, const std::string& value, ParsedPrepCommandLine& parsed) {
  PrepOptions& options = parsed.options;
  switch (id) {
    case kOutput:
      options.output_dir = value;
      // The empty value has already been stored; it is the false result that keeps it from being
      // used.
      if (value.empty()) parsed.error = "the output directory is empty";
      return !value.empty();
    case kOutputName:
      options.output_name = value;
      if (value.empty()) parsed.error = "the output name is empty";
      return !value.empty();
    case kJobs: return kit::ParseJobs(value, options.jobs, parsed.error);
    case kKeepFolders: options.keep_folders = true; return true;
    case kQuiet: options.quiet = true; return true;
    case kChannel: return SetChannel(value, options.settings, parsed.error);
    case kDither: options.settings.dither = true; return true;
    // No error is set with this false: the command alone tells a request for help from a bad line.
    case kHelp: parsed.command = PrepCommand::kHelp; return false;
    case kVersion: parsed.command = PrepCommand::kVersion; return false;
  }
  // Reached only by an id without a case, as each case above returns.
  return false;
}

// What the options and FILEs say together.
std::string Conflict(const PrepOptions& options) {
  const auto from_input = std::count(options.files.begin(), options.files.end(), kit::kStandardInput);
  if (from_input > 1) return "standard input '-' is given more than once";
  // All FILEs would get the same output name, so "-O x.wav a.flac b.flac" is refused before any of
  // them is opened.
  if (!options.output_name.empty() && options.files.size() > 1) return "-O names the output of a single FILE";
  // Output names are otherwise derived from the FILE's own name, and OutputName would make "-.wav"
  // out of "-".
  if (from_input == 1 && options.output_name.empty())
    return "standard input needs -O NAME.wav, or -O - for standard output";
  // An empty text means no conflict, which is what the caller tests for.
  return "";
}

}  // namespace

ParsedPrepCommandLine ParsePrepCommandLine(const std::vector<std::string>& args) {
  ParsedPrepCommandLine parsed = kit::ParseToolLine(args, kOptions, ParsedPrepCommandLine{}, Apply);
  // Conflict's answer replaces parsed.error even when it is empty, so it is asked only for a line
  // that is to be run. A request for help is thus answered whatever the FILEs say.
  if (parsed.command == PrepCommand::kRun) {
    parsed.error = Conflict(parsed.options);
    if (!parsed.error.empty()) parsed.command = PrepCommand::kBadUsage;
  }
  return parsed;
}

}  // namespace zolvexprep
