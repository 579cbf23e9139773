/*
 * Builds the console and log texts that a run's real output is compared with. Tests join the
 * pieces in the order the run writes them: screen, working lines, then for each file its heading,
 * progress and result block, and the count at the end. For the log, MaskedEntry makes the expected
 * entry and MaskClock brings the real log to the same form.
 */
#include "tests/zolvex/expected_console.h"

#include <set>

namespace analyser_e2e {

std::string StartUpScreen(const Build& build, const std::vector<std::string>& typed) {
  std::string you_typed = std::string("You typed: ./") + build.name;
  // A missing argument still adds its space, so an empty command line is echoed with three spaces
  // after the program name; a fourth argument would not be shown.
  for (size_t i = 0; i < 3; ++i) you_typed += " " + (i < typed.size() ? typed[i] : "");
  return Line(build.warning_first) + Line(build.warning_second) + Line("") + Line("") +
         Line("        See Briskel.txt or .htm for details.") + Line("") +
         Line("Command line:  zolvex  InputFiles  OutputPath  StressThreshold") + Line("") +
         Line("StressThreshold as a percentage: 1 - 99%") + Line("") +
         Line("  Example for top 20%: zolvex c:\\vsa\\in\\*.wav c:\\vsa\\out 80%") + Line("") +
         Line("StressThreshold as absolute, in Hz x 10, 80 - 120") + Line("") +
         Line("  Example for 10 Hz:   zolvex c:\\vsa\\in\\*.wav c:\\vsa\\out 100") + Line("") +
         Line(you_typed.substr(0, 255)) + Line("");
}

std::string FatalText(const std::string& message) {
  return Line(message) + Line("") + Line("") + Line("Press any key to exit program...");
}

const char kWorkingLines[] =
    "Working... Press ESC to abort. (It may take a few seconds to exit.)\r\n\r\n";
std::string BatchConsole(const Build& build, const RunOutcome& run,
                         const std::vector<std::string>& typed) {
  const std::string before = StartUpScreen(build, typed) + kWorkingLines;
  // A wrong start-up is returned with a marker in front instead of being cut off, so the caller's
  // comparison fails and prints the whole console.
  if (run.console.compare(0, before.size(), before) != 0) return "(start-up differs)" + run.console;
  return run.console.substr(before.size());
}

const char kAbortText[] = "\r\n\r\nProgram halted by user.\r\n\r\n";

std::string ResultBlock(const std::string& out_path, const Figures& figures) {
  return Line("File Out            = " + out_path) +
         Line(std::string("Threshold           = ") + figures.threshold) +
         Line(std::string("Highest Frequency   = ") + figures.highest) +
         Line(std::string("Lowest  Frequency   = ") + figures.lowest) +
         Line(std::string("Average Frequency   = ") + figures.average);
}

std::string AnalysingLines(const std::string& name, const std::vector<std::string>& notices) {
  std::string lines = Line("") + Line("Analysing: " + name);
  for (const std::string& notice : notices) lines += Line(notice);
  return lines + Line("");
}

std::string ProgressTexts(size_t frames, size_t kilobytes) {
  std::string texts;
  for (size_t frame = 0; frame < frames; ++frame) {
    const std::string text =
        "   " + std::to_string(4 * (frame + 3)) + " of " + std::to_string(kilobytes) + " K... ";
    // The backspaces follow the text's own length: "   12 of 36 K... " is 17 characters and takes
    // 17, so each text starts where the last one did.
    texts += text + std::string(text.size(), '\b');
  }
  return texts;
}

std::string CountLines(unsigned files) {
  return Line("") + Line(std::to_string(files) + " files analysed.");
}

namespace {

const char kDateLabel[] = "Date  M/D/Y Hr.Min  = ";

std::string ClockText(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  // tm_mon counts from 0 and tm_year from 1900, hence the additions; nothing is padded, so five
  // past nine reads 9.5.
  return std::to_string(local.tm_mon + 1) + "/" + std::to_string(local.tm_mday) + "/" +
         std::to_string(local.tm_year + 1900) + " " + std::to_string(local.tm_hour) + "." +
         std::to_string(local.tm_min);
}

}  // namespace

std::string MaskClock(std::string log, std::time_t from, std::time_t to) {
  std::set<std::string> possible{ClockText(to)};
  // Times show whole minutes, so steps of 30 seconds miss none; a run from 10:00:50 to 10:01:10
  // gives 10.0 here and 10.1 from the end time above.
  for (std::time_t t = from; t < to; t += 30) possible.insert(ClockText(t));
  for (size_t at = log.find(kDateLabel); at != std::string::npos; at = log.find(kDateLabel, at)) {
    at += sizeof kDateLabel - 1;
    const size_t end = log.find("\r\n", at);
    // A value outside the run's time stays in the log, and the comparison with MaskedEntry then
    // shows it.
    if (end != std::string::npos && possible.count(log.substr(at, end - at)) != 0)
      log.replace(at, end - at, "<clock>");
  }
  return log;
}

std::string MaskedEntry(const std::string& in_path, const std::string& block) {
  return Line("") + Line(std::string(kDateLabel) + "<clock>") +
         Line("File In             = " + in_path) + block;
}

}  // namespace analyser_e2e
