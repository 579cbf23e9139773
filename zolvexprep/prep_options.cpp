#include "zolvexprep/prep_options.h"

#include "kit/display_name.h"
#include "kit/number_text.h"

namespace zolvexprep {

const char kPrepUsage[] = "Usage: zolvexprep [-o DIR] [--channel N|mix] [--dither] FILE...\n";

const char kPrepHelp[] =
    "Converts each recording FILE (WAV, W64, RF64, AIFF, CAF, FLAC, Ogg Vorbis or\n"
    "Opus, MP3, ...: whatever libsndfile decodes) into the analysers' input: for\n"
    "each FILE named NAME.EXT, NAME.wav, RIFF/WAVE PCM, 11025 Hz, mono, 16-bit,\n"
    "with a 44-byte header. A FILE that already is 11025 Hz 16-bit mono passes\n"
    "sample for sample.\n"
    "\n"
    "  -o, --output=DIR      write the files into DIR (default: .)\n"
    "  -c, --channel=N|mix   take channel N (from 1) alone, or the mean of all\n"
    "                        channels (default: mix)\n"
    "  -d, --dither          add triangular dither before rounding to 16 bits\n"
    "                        (from a fixed seed: the output is still the same on\n"
    "                        every run); without it samples are rounded to the\n"
    "                        nearest\n"
    "  -h, --help            show this help and exit\n"
    "      --version         show the version and exit\n"
    "\n"
    "For each FILE one line goes to standard output: its format, rate, channels,\n"
    "duration and how many output samples had to be clipped. Outputs are written\n"
    "whole or not at all and replace older ones; an output that would replace an\n"
    "input, or one already written for another FILE, is refused.\n"
    "\n"
    "Exit status: 0 when every FILE was converted, 1 when any FILE failed,\n"
    "2 for a bad command line.\n";

namespace {

enum OptionId { kOutput, kChannel, kDither, kHelp, kVersion };

const std::vector<kit::OptionSpec> kOptions = {
    {kOutput, 'o', "output", true},
    {kChannel, 'c', "channel", true},
    {kDither, 'd', "dither", false},
    {kHelp, 'h', "help", false},
    {kVersion, 0, "version", false},
};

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

bool Apply(int id, const std::string& value, ParsedPrepCommandLine& parsed) {
  PrepOptions& options = parsed.options;
  switch (id) {
    case kOutput:
      options.output_dir = value;
      if (value.empty()) parsed.error = "the output directory is empty";
      return !value.empty();
    case kChannel: return SetChannel(value, options.settings, parsed.error);
    case kDither: options.settings.dither = true; return true;
    case kHelp: parsed.command = PrepCommand::kHelp; return false;
    case kVersion: parsed.command = PrepCommand::kVersion; return false;
  }
  return false;
}

}  // namespace

ParsedPrepCommandLine ParsePrepCommandLine(const std::vector<std::string>& args) {
  return kit::ParseToolLine(args, kOptions, ParsedPrepCommandLine{}, Apply);
}

}  // namespace zolvexprep
