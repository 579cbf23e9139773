/*
 * Gathers what the sweep needs while talking to the user; the usage text goes out ahead of the
 * argument check, so a rejected command line leaves it on screen above the error message.
 */
#include "kalimbo/start_screen.h"

#include "platform/console.h"

namespace kalimbo {

namespace {

constexpr const char* kStartScreen[] = {
    "      Kalimbo:  A Voice Stress Analysis lie detector tester.",
    "",
    "This program writes a series of audio files with frequencies",
    "in them that will trigger or not trigger a VSA device. See",
    "kalimbo.txt for details.",
    "",
    "Format:  kalimbo OutputPath StartFreq(1 - 5500 Hz) EndFreq(1 - 5500)",
    "",
    "       StartFreq must be less than or equal to EndFreq.",
    "",
    "Example: kalimbo c:\\vsa\\out 4 16",
    "",
    "",
    "",
};

}  // namespace

GeneratorRun StartGenerator() {
  GeneratorRun run;
  run.header = tone::FillToneHeader();
  platform::ConsoleClearScreen();
  for (const char* line : kStartScreen) platform::ConsoleWriteLine(line);
  // Does not return on a bad command line, so "Working..." appears for accepted arguments only.
  run.args = ParseToneArgs();
  platform::ConsoleWriteLine("Working... Press ESC to abort. -It may take a few seconds to exit.");
  platform::ConsoleWriteLine("");
  return run;
}

}  // namespace kalimbo
